#!/usr/bin/python3
"""One windowed run of vshoot through a real PulseAudio server, measured.

Starts a private Xvfb and a private PulseAudio (a null sink at the game's
5000 Hz; its own runtime folder, HOME and socket in a temporary folder, so
no other server is touched), plays a replay of its own windowed with
--audio-out while parec records the sink's monitor, then lines the
recording up with --audio-out and reports:

  gaps      runs of 0.5 ms or more of digital silence in the recording where
            the mix is not silent (the server ran dry), per minute;
  latency   from a cue (the frame that posted it, taken from the window's
            frame times) to its first sample reaching the sink;
  held      what the server said it held (pactl: buffer + sink latency);
  steal     the machine's stolen CPU time over the run (/proc/stat).

Prints one line "sound-server: key=value ..." and, with --json FILE, the
same figures as JSON. Exit 0 when the pipeline worked (whatever the
figures), 1 when it did not (the reason on stderr), 77 when a needed
program is missing.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np

RATE = 5000          # the game's output rate
MIN_GAP = 3          # samples: 0.6 ms, the first whole count of at least 0.5 ms
SILENCE_BEFORE = 1000  # samples of silence before an onset that starts a cue alone


def die(msg, code=1):
    print("sound-server: " + msg, file=sys.stderr)
    sys.exit(code)


def cpu_times():
    with open("/proc/stat") as f:
        v = [int(x) for x in f.readline().split()[1:]]
    return sum(v), (v[7] if len(v) > 7 else 0)


class Recorder:
    """parec on the sink's monitor; every chunk stamped as it arrives."""

    def __init__(self, env, device):
        self.proc = subprocess.Popen(
            ["parec", "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=2",
             "--latency-msec=5", "-d", device],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        self.chunks = []
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        while True:
            b = os.read(fd, 1 << 16)
            if not b:
                return
            self.chunks.append((time.monotonic(), b))

    def stop(self):
        self.proc.send_signal(signal.SIGINT)
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.thread.join(5)

    def samples(self):
        data = b"".join(b for _, b in self.chunks)
        data = data[: len(data) // 4 * 4]
        return np.frombuffer(data, dtype="<i2").reshape(-1, 2)

    def clock_origin(self):
        """Wall time of recording sample 0: each chunk's first sample had been
        rendered by the time the chunk arrived, so the earliest arrival less
        its position bounds the origin most tightly."""
        best, pos = None, 0
        for t, b in self.chunks:
            o = t - pos / RATE
            best = o if best is None else min(best, o)
            pos += len(b) // 4
        return best


def start_servers(work):
    # Xvfb writes its display number to the descriptor it is given.
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    display = b""
    deadline = time.monotonic() + 10
    while not display.endswith(b"\n") and time.monotonic() < deadline:
        part = os.read(r, 16)
        if not part:
            break
        display += part
    os.close(r)
    if not display.strip():
        xvfb.kill()
        die("Xvfb did not start")

    # The server's own folder is short-lived and short-named: a socket path
    # may not exceed 107 bytes, whatever the work folder is called.
    own = tempfile.mkdtemp(prefix="vshoot-pa.")
    home, run = os.path.join(own, "home"), os.path.join(own, "run")
    os.makedirs(home), os.makedirs(run)
    sock = os.path.join(own, "native")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("PULSE_", "DBUS_", "DISPLAY"))}
    env.update(HOME=home, XDG_RUNTIME_DIR=run, PULSE_RUNTIME_PATH=run, PULSE_STATE_PATH=os.path.join(own, "state"),
               PULSE_SERVER="unix:" + sock)
    pa = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
         "-L", "module-null-sink sink_name=vshoot rate=%d format=s16le channels=2" % RATE,
         "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % sock],
        stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "pulseaudio.log"), "w"), env=env)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if subprocess.run(["pactl", "info"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            env["DISPLAY"] = ":" + display.decode().strip()
            return xvfb, pa, env, own
        if pa.poll() is not None:
            break
        time.sleep(0.1)
    xvfb.kill(), pa.kill()
    shutil.rmtree(own, ignore_errors=True)
    die("PulseAudio did not start; its log: " + open(os.path.join(work, "pulseaudio.log")).read()[-400:])


def server_held(env, out, stop):
    """Samples what the server holds for the game's stream, every second."""
    while not stop.wait(1.0):
        text = subprocess.run(["pactl", "list", "sink-inputs"], env=env, capture_output=True, text=True).stdout
        buf = sink = None
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("Buffer Latency:"):
                buf = int(line.split()[2])
            if line.startswith("Sink Latency:"):
                sink = int(line.split()[2])
        if buf is not None and sink is not None:
            out.append((buf + sink) / 1000.0)


def read_wav(path):
    b = open(path, "rb").read()
    if b[:4] != b"RIFF" or b[8:12] != b"WAVE":
        die(path + " is not a WAV file")
    data = b[44:]
    return np.frombuffer(data[: len(data) // 4 * 4], dtype="<i2").reshape(-1, 2)


def candidate_offsets(mix, rec, start, length):
    """Offsets (recording index - mix index) at which the stretch of the mix
    from `start` may have been recorded: first where its opening samples
    occur exactly in the recording, earliest first, then the strongest peaks
    of its cross-correlation with the whole recording. A cue repeated at a
    steady pace gives several; the walk below tells them apart."""
    mixb = mix.view(np.uint32).ravel()
    recb = rec.view(np.uint32).ravel()
    out = []
    key, hay = mixb[start:start + 16].tobytes(), recb.tobytes()
    k = hay.find(key)
    while k >= 0 and len(out) < 4:
        if k % 4 == 0:
            out.append(k // 4 - start)
        k = hay.find(key, k + 1)
    a = mix[start:start + length].astype(np.float64).sum(axis=1)
    b = rec.astype(np.float64).sum(axis=1)
    n = 1 << int(np.ceil(np.log2(len(a) + len(b))))
    corr = np.fft.irfft(np.fft.rfft(b, n) * np.conj(np.fft.rfft(a, n)), n)[: len(b)]
    peaks = []
    for lag in np.argsort(corr)[::-1]:
        if all(abs(int(lag) - p) > 64 for p in peaks):
            peaks.append(int(lag))
            if len(peaks) == 8:
                break
    return out + [p - start for p in peaks if p - start not in out]


def align(mix, rec, start, end):
    """Lines the mix up with the recording from `start` to `end`: each
    candidate offset is walked for ten seconds, and the first under which
    nearly all of it is heard (or else the best) is walked to the end."""
    best = None
    for off in candidate_offsets(mix, rec, start, min(4 * RATE, end - start)):
        stop = min(end, start + 10 * RATE)
        matched = walk(mix, rec, start, stop, off)[2]
        if best is None or matched > best[1]:
            best = (off, matched)
        if matched >= 0.95 * (stop - start):
            break
    return walk(mix, rec, start, end, best[0] if best else 0)


def walk(mix, rec, start, end, off):
    """Walks the mix from `start` to `end` against the recording from the
    offset `off` (recording index - mix index). Returns the gaps (mix index,
    samples), the offset in force at each mix index, and the number of mix
    samples heard exactly."""
    mixb = mix.view(np.uint32).ravel()  # one stereo frame per item
    recb = rec.view(np.uint32).ravel()
    offsets = np.full(len(mix), off, dtype=np.int64)
    gaps, matched, i, steps = [], 0, start, 0
    while i < end and steps < 20000:
        steps += 1
        n = min(RATE, end - i, len(recb) - (i + off))
        if i + off < 0 or n <= 0:
            break
        offsets[i:i + n] = off
        bad = np.flatnonzero(recb[i + off:i + off + n] != mixb[i:i + n])
        if len(bad) == 0:
            matched += n
            i += n
            continue
        matched += int(bad[0])
        i += int(bad[0])
        r = i + off
        z = 0
        while r + z < len(recb) and recb[r + z] == 0:
            z += 1
        if z >= MIN_GAP and np.any(mixb[i:i + z] != 0):
            gaps.append((i, z))
        # Where the sound comes back: what follows the silence, found in the
        # mix nearest to where it stopped (played late after an underrun, or
        # skipped); the same cue repeated elsewhere is farther away.
        probe, found = r + z, None
        key = recb[probe:probe + 32]
        if len(key) == 32 and np.any(key != 0):
            lo, hi = max(0, i - 256), min(len(mixb), i + z + RATE)
            window = mixb[lo:hi]
            for c in sorted(np.flatnonzero(window[:max(0, len(window) - 31)] == key[0]),
                            key=lambda c: abs(lo + int(c) - i)):
                if np.array_equal(window[c:c + 32], key):
                    found = lo + int(c)
                    break
        if found is None:
            i += max(z, 1)  # silence or a changed sample: step over it
            continue
        off = probe - found
        i = max(found, i + 1)
    return gaps, offsets, matched


def onsets(mix, lo, hi):
    """Mix indices in [lo, hi) where sound starts after SILENCE_BEFORE samples
    of digital silence."""
    loud = np.any(mix != 0, axis=1)
    out, quiet = [], SILENCE_BEFORE
    for i in range(lo, hi):
        if loud[i]:
            if quiet >= SILENCE_BEFORE:
                out.append(i)
            quiet = 0
        else:
            quiet += 1
    return out


# The run: through logo and story to the sound screen, where a right or left
# tap on the effects line plays cue 4 alone every half second (the cue to
# sound latency is taken from these, over silence); then a game, firing,
# with the music playing to the end (the gaps are counted there).
PLAY_FROM = 635


def write_replay(path, frames):
    lines = ["1 39 b9", "2 39 b9", "4 50 d0", "5 1c 9c"]
    for k in range(18):
        f, key = 90 + 30 * k, (0x4d, 0x4b)[k % 2]
        lines += ["%d %02x" % (f, key), "%d %02x" % (f + 1, key | 0x80)]
    lines += ["630 01 81", "632 48 c8", "%d 1c 9c" % (PLAY_FROM - 1)]
    for f in range(700, frames - 2, 20):
        lines += ["%d 1d" % f, "%d 9d" % (f + 2)]
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--vshoot", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--frames", type=int, default=3900, help="frames to run (60 a second)")
    ap.add_argument("--frame-times-lib", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--latency", help="pass --audio-latency MS (default: none, the game's own default)")
    ap.add_argument("--env", action="append", default=[], help="NAME=VALUE for the game (a user's setting)")
    ap.add_argument("--json")
    a = ap.parse_args()
    a.play_from = PLAY_FROM

    for prog in ("Xvfb", "pulseaudio", "parec", "pactl"):
        if shutil.which(prog) is None:
            die(prog + " is not installed", 77)
    a.work = os.path.abspath(a.work)
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    # A test runner's timeout ends us with SIGTERM: still stop the servers.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    xvfb, pa, env, own = start_servers(a.work)
    held, stop = [], threading.Event()
    try:
        rec = Recorder(env, "vshoot.monitor")
        time.sleep(0.5)
        replay = os.path.join(a.work, "run.replay")
        write_replay(replay, a.frames)
        genv = dict(env, SDL_AUDIODRIVER="pulseaudio", LD_PRELOAD=os.path.abspath(a.frame_times_lib),
                    VSHOOT_FRAME_TIMES=os.path.join(a.work, "frames.txt"))
        genv.update(kv.split("=", 1) for kv in a.env)
        wav, trace = os.path.join(a.work, "out.wav"), os.path.join(a.work, "trace")
        cmd = [a.vshoot, "--data", a.data, "--frames", str(a.frames), "--replay", replay,
               "--audio-out", wav, "--trace", trace]
        if a.latency is not None:
            cmd += ["--audio-latency", a.latency]
        total0, steal0 = cpu_times()
        load0 = os.getloadavg()[0]
        sampler = threading.Thread(target=server_held, args=(env, held, stop), daemon=True)
        sampler.start()
        try:
            game = subprocess.run(cmd, env=genv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                  timeout=a.frames / 60 + 60)
        except subprocess.TimeoutExpired:
            die("the game did not finish in time")
        stop.set()
        total1, steal1 = cpu_times()
        time.sleep(1.0)  # what the server still held reaches the monitor
        rec.stop()
        sampler.join(5)
    finally:
        stop.set()
        for p in (pa, xvfb):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(own, ignore_errors=True)
    if game.returncode != 0:
        die("the game exited %d: %s" % (game.returncode, game.stderr.strip()[-300:]))

    mix, recorded = read_wav(wav), rec.samples()
    recorded.tofile(os.path.join(a.work, "monitor.raw"))  # kept for a closer look
    with open(os.path.join(a.work, "chunks.txt"), "w") as f:
        f.writelines("%.6f %d\n" % (t, len(b) // 4) for t, b in rec.chunks)
    per_frame = RATE / 60
    play0 = int((a.play_from + 10) * per_frame)
    # The end: SDL closes the stream without playing out what the server still
    # holds, so the last half second is not held against it.
    end = len(mix) - RATE // 2
    if len(recorded) < len(mix) // 2 or play0 >= end:
        die("the recording is too short (%d samples for %d mixed)" % (len(recorded), len(mix)))
    first = int(np.argmax(np.any(mix != 0, axis=1)))
    gaps, offsets, matched = align(mix, recorded, first, end)
    play_gaps = [g for g in gaps if g[0] >= play0]
    coverage = matched / max(1, end - first)

    # Cue to sound: the cues of the front end, each alone in silence, each
    # paired with the first onset heard after it (the taps are half a second
    # apart, so a later one cannot be mistaken for it).
    frame_times = [float(x.split()[0]) for x in open(os.path.join(a.work, "frames.txt"))]
    trace_lines = [json.loads(x) for x in open(trace)]
    cue_frames, last = [], -100
    for t in trace_lines:
        if t["cues"] and t["frame"] < a.play_from:
            if t["frame"] - last >= 15:
                cue_frames.append(t["frame"])
            last = t["frame"]
    starts = onsets(mix, 0, int(a.play_from * per_frame))
    origin = rec.clock_origin()
    heard = [origin + (i + int(offsets[i])) / RATE for i in starts]
    latencies = []
    for n in cue_frames:
        if not 2 <= n <= len(frame_times) + 1:
            continue
        posted = frame_times[n - 2]  # frame n-1 presented: the cues of frame n follow at once
        after = [h - posted for h in heard if 0 <= h - posted < 0.4]
        if after:
            latencies.append(min(after) * 1000.0)
    total = max(1, total1 - total0)
    play_minutes = (end - play0) / RATE / 60
    fig = {
        "latency_option": a.latency if a.latency is not None else "default",
        "gaps": len(play_gaps),
        "gaps_per_minute": round(len(play_gaps) / play_minutes, 2) if play_minutes > 0 else None,
        "gap_ms": [round(z * 1000 / RATE, 1) for _, z in play_gaps][:20],
        "play_seconds": round((end - play0) / RATE, 1),
        "matched": round(coverage, 4),
        "cues": len(latencies),
        "latency_ms_median": round(float(np.median(latencies)), 1) if latencies else None,
        "latency_ms_min": round(min(latencies), 1) if latencies else None,
        "latency_ms_max": round(max(latencies), 1) if latencies else None,
        "held_ms_median": round(float(np.median(held)), 1) if held else None,
        "steal_percent": round(100.0 * (steal1 - steal0) / total, 2),
        "load": round(load0, 2),
    }
    print("sound-server: " + " ".join("%s=%s" % (k, v) for k, v in fig.items()))
    problem = None
    if coverage < 0.9:
        problem = "only %.1f%% of the mix was heard sample for sample" % (100 * coverage)
    elif len(latencies) < len(cue_frames) // 2 or not latencies:
        problem = "the cues of the front end were not found in the recording"
    fig["ok"] = problem is None
    if a.json:
        with open(a.json, "w") as f:
            json.dump(fig, f)
    if problem:
        die(problem)
    return 0


if __name__ == "__main__":
    sys.exit(main())
