# wait_trace.py TRACE SINCE PID EXPR: prints the frame of the first trace
# line after frame SINCE for which the Python expression EXPR over the line
# `t` holds, once the game has written it; fails when the game (PID) ends
# first or after 30 seconds. Shared by the windowed end-to-end scripts.
# During the run the trace grows under its temporary name beside it
# (.NAME.PID.part), and takes its name when the run ends.
# (Under Wine the name holds the Windows process id: any .NAME.*.part.)
import glob, json, os, sys, time
trace, since, pid, expr = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
prefix = os.path.join(os.path.dirname(trace), "." + os.path.basename(trace) + ".")


def live():
    own = prefix + str(pid) + ".part"
    if os.path.exists(own):
        return own
    others = glob.glob(glob.escape(prefix) + "*.part")
    return others[0] if others else trace


deadline = time.time() + 30
while time.time() < deadline:
    try:
        with open(live()) as f:
            for line in f:
                if not line.endswith("\n"):
                    break  # the game is still writing it
                t = json.loads(line)
                if t["frame"] > since and eval(expr):
                    print(t["frame"])
                    sys.exit(0)
    except FileNotFoundError:
        pass
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        sys.exit("the game has ended")
    time.sleep(0.05)
sys.exit("timed out")
