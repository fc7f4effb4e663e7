#!/usr/bin/env bash
# The browser build end to end: scripts/web.sh builds it (installing
# emscripten and building libxmp from Debian's source when needed), a
# server on 127.0.0.1 serves a copy of the site, and Debian's headless
# Chromium (driven by tests/web/browser.js over the DevTools protocol)
# plays a regression replay whose trace must equal the native expected
# trace frame by frame, hashes included; a screenshot taken in play must
# show the picture; missing data and a bad query give the desktop's
# messages and exit statuses. Skipped (status 77) only where emscripten
# cannot be installed.
set -uo pipefail
vshoot=$1 src=$3 work=$4
host=$(dirname "$vshoot")
replay=play_move  # 330 frames: menu, play with shots, cues and music, back to the menu
shot_frame=280    # in play, at full brightness (frames 270..299)
web=$(dirname "$work")/web_build  # kept between runs, so a rerun builds only what changed
rm -rf "$work"; mkdir -p "$work"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600 "$@"; }
need=()
for p in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  { apt update -qq && apt install -y -qq --no-install-recommends "${need[@]}"; } >"$work/apt.log" 2>&1
  if ! command -v emcc >/dev/null; then
    echo "SKIP: emscripten cannot be installed here (see $work/apt.log)"; exit 77
  fi
  command -v chromium >/dev/null || { echo "FAIL: chromium cannot be installed (see $work/apt.log)"; exit 1; }
fi

start=$(date +%s)
if ! VSHOOT_WEB_BUILD=$web VSHOOT_HOST_BUILD=$host "$src/scripts/web.sh" --no-serve >"$work/build.log" 2>&1; then
  echo "FAIL: scripts/web.sh could not build the site:"; tail -n 30 "$work/build.log"; exit 1
fi
echo "ok: built the site in $(( $(date +%s) - start )) s"

# A copy of the site with the replay and a broken data folder beside it.
site=$work/site
cp -r "$web/site" "$site"
cp "$src/tests/replays/$replay.replay" "$site/"
mkdir -p "$site/broken" "$site/corrupt" "$site/up"
for f in "$site"/data/*; do n=$(basename "$f"); cp "$f" "$site/up/${n^^}"; done  # as off DOS media
cp "$site"/data/* "$site/broken/"
rm "$site/broken/tile.map"
cp "$site"/data/* "$site/corrupt/"
head -c 1000 "$site/data/ggechar.chr" >"$site/corrupt/ggechar.chr"
python3 -m http.server --bind 127.0.0.1 --directory "$site" 0 >"$work/server.log" 2>&1 &
server=$! phone=""
trap 'kill $server $phone 2>/dev/null' EXIT
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.*127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log" | head -n1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the web server did not start"; cat "$work/server.log"; exit 1; }
base=http://127.0.0.1:$port/index.html

# Phones held both ways, offline play, the keyboard's Alt+Enter, the
# page's own failures, and every regression replay and a tour of every
# screen against the desktop's headless traces: one browser playing every
# scenario at once (tests/web/phone.js), beside the checks below.
mkdir -p "$site/replays"
cp "$src"/tests/replays/*.replay "$src"/tests/web/*.replay "$site/replays/"
"$vshoot" --headless --data "$site/data" --replay "$src/tests/web/tour.replay" --frames 900 \
  --trace "$work/tour.trace" >/dev/null 2>&1
python3 - "$src" "$work" >"$work/plan.json" <<'PY'
import glob, json, os, re, sys
src, work = sys.argv[1:]
def frames(replay):
    m = re.match(r'# args: --frames (\d+)\s*$', open(replay).readline())
    return m.group(1) if m else None  # a replay needing other options is not the page's
traces = []
for r in sorted(glob.glob(src + '/tests/replays/*.replay')) + [src + '/tests/web/tour.replay']:
    n = os.path.basename(r)[:-len('.replay')]
    expected = work + '/tour.trace' if n == 'tour' else src + '/tests/replays/' + n + '.trace'
    if frames(r):
        traces.append({'name': n, 'query': 'replay=replays/%s.replay&trace=1&frames=%s' % (n, frames(r)),
                       'expected': expected})
print(json.dumps({'traces': traces,
                  'offline': {'query': 'replay=replays/frontend_sound.replay&trace=1&frames=60',
                              'expected': src + '/tests/replays/frontend_sound.trace'},
                  'menu': 'replay=replays/to_menu.replay&trace=1&frames=900'}))
PY
node "$src/tests/web/phone.js" "$site" "$work/phone" "$work/plan.json" >"$work/phone.log" 2>&1 &
phone=$!

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }

# scripts/web.sh for a user who is not root: it leaves emscripten on
# Debian's frozen system cache, which such a user must be able to build with.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  # A folder of its own under /tmp: the work folder may sit in a checkout
  # that only root can enter.
  user=$(mktemp -d) && chmod 777 "$user"
  printf 'int main(void) { return 0; }\n' >"$user/hello.c"
  check "emcc builds for a user who is not root, on the system's cache" \
    "setpriv --reuid=65534 --regid=65534 --clear-groups env HOME='$user' NODE_PATH=/usr/share/nodejs \
       emcc '$user/hello.c' -o '$user/hello.js' >'$work/nonroot.log' 2>&1"
  rm -rf "$user"
fi
page() {  # NAME QUERY [SHOT_FRAME [ACTIONS]]: the page's console in $work/NAME/
  node "$src/tests/web/browser.js" "$base?$2" "$work/$1" "${3:-0}" 120 ${4:+"$4"} >"$work/$1.log" 2>&1 ||
    { echo "FAIL: $1: the page did not end"; cat "$work/$1.log"; fail=1; }
}
exit_line() { grep -x 'vshoot: exit [0-9]*' "$work/$1/console.txt" 2>/dev/null | tail -n1; }

# The replay, traced, against the native build's expected trace.
page replay "replay=$replay.replay&trace=1&frames=330" $shot_frame
grep '^{' "$work/replay/console.txt" >"$work/replay.trace" 2>/dev/null
expected=$src/tests/replays/$replay.trace
check "the replay ends with exit 0" "[ \"\$(exit_line replay)\" = 'vshoot: exit 0' ]"
if cmp -s "$expected" "$work/replay.trace"; then
  echo "ok: the page's trace equals the native trace ($(wc -l <"$expected") frames, hashes included)"
else
  line=$(cmp "$expected" "$work/replay.trace" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p')
  echo "FAIL: the page's trace differs from frame ${line:-?} on ($(wc -l <"$work/replay.trace") lines)"
  echo "  expected: $(sed -n "${line:-1}p" "$expected" | cut -c1-300)"
  echo "  got:      $(sed -n "${line:-1}p" "$work/replay.trace" | cut -c1-300)"
  fail=1
fi
# The screenshot: the canvas centred on black, showing a lit, many-coloured
# picture (the play field), not an empty page.
shot=$work/replay/shot.png
if [ -f "$shot" ]; then
  read -r w h colours mean < <(identify -format '%w %h %k %[fx:mean]\n' "$shot")
  check "the screenshot in play shows the picture ($w x $h, $colours colours, mean $mean)" \
    "[ \"$colours\" -gt 200 ] && python3 -c 'import sys; sys.exit(not float(sys.argv[1]) > 0.1)' $mean"
  corner=$(convert "$shot" -crop 8x8+0+0 -format '%[fx:maxima]' info:)
  check "the page around the canvas is black" "python3 -c 'import sys; sys.exit(not float(sys.argv[1]) < 0.02)' $corner"
else
  echo "FAIL: no screenshot"; fail=1
fi
echo "stats: $(tr -d '\n ' <"$work/replay/stats.json" 2>/dev/null)"

# Played by hand: real key events through the browser's input (Space on
# the logo and the story), a gamepad (tests/web/controls.json fakes the
# Gamepad API): its south button is Enter on the menu, its stick moves the
# ship in play; then Esc back to the menu, where Alt+Enter turns the page
# full screen without choosing the menu line. The first key press starts
# the sound, through an AudioWorklet at the library's rate.
page controls "trace=1&frames=200" 0 "$src/tests/web/controls.json"
check "keys and a gamepad work the menus and play" "python3 - '$work/controls' <<'PY'
import json, sys
d = sys.argv[1]
fr = [json.loads(l) for l in open(d + '/console.txt') if l.startswith('{')]
menu = next(o['frame'] for o in fr if o['stflag'] == 2)
assert menu < 60, 'Space did not pass the logo and the story (menu at frame %d)' % menu
play = [o for o in fr if o['stflag'] == 3]
assert play, 'the pad south button did not start a game'
assert min(o['ms_x'] for o in play) < 200, 'the stick did not move the ship'
assert fr[-1]['stflag'] == 2, 'Esc did not leave play, or Alt+Enter reached the menu'
assert 'fullscreen: true' in open(d + '/console.txt').read().split('\n'), 'Alt+Enter did not turn the page full screen'
a = json.load(open(d + '/state.json'))['audio']
assert a['kind'] == 'audio-worklet' and a['sampleRate'] > 0, a
assert a['frames'] > 2000 and a['peak'] > 1000, 'the page was given no sound: %s' % a
print('menu at frame %d, play from %d, ship down to x %d, sound: %s' %
      (menu, play[0]['frame'], min(o['ms_x'] for o in play), a))
PY"

# The English edition: the page's ?lang=en against the native --lang en on
# the English pack, through the logo into the story.
page english "lang=en&trace=1&frames=130"
"$vshoot" --headless --lang en --data "$site/data-en" --frames 130 --trace "$work/english.native" >/dev/null 2>&1
"$vshoot" --headless --data "$site/data" --frames 130 --trace "$work/korean.native" >/dev/null 2>&1
grep '^{' "$work/english/console.txt" >"$work/english.trace" 2>/dev/null
check "?lang=en plays the English edition as the desktop does (130 frames, unlike the Korean)" \
  "[ -s '$work/english.native' ] && cmp -s '$work/english.native' '$work/english.trace' &&
   ! cmp -s '$work/english.native' '$work/korean.native'"

# Upper-case names (the original's files off DOS media), the folder named
# with a trailing slash: the same run as on the free pack.
page upper "data=up/&trace=1&frames=30"
grep '^{' "$work/upper/console.txt" >"$work/upper.trace" 2>/dev/null
check "?data=up/ with upper-case names plays as the free pack does" \
  "[ \"\$(exit_line upper)\" = 'vshoot: exit 0' ] && head -n 30 '$work/korean.native' | cmp -s - '$work/upper.trace'"

# A missing and a cut-short data file: the desktop's message on the page
# (without the desktop's way to a pack), exit 1.
for folder in broken corrupt; do
  page "$folder" "data=$folder&frames=5"
  "$vshoot" --headless --frames 5 --data "$site/$folder" >/dev/null 2>"$work/native-$folder.err"
  sed -e "s#$site/##g" -e 's/; get the free pack: .*//' -e '/^vshoot: get the free pack: /d' \
    "$work/native-$folder.err" >"$work/native-$folder.msg"
  check "data=$folder exits 1" "[ \"\$(exit_line $folder)\" = 'vshoot: exit 1' ]"
  check "data=$folder shows the desktop's message on the page" \
    "[ -s '$work/native-$folder.msg' ] && diff '$work/native-$folder.msg' <(sed '/^\$/d' '$work/$folder/message.txt')"
done

# A folder the site lacks reads as one without the files (a site cannot
# tell folders apart): the first missing file named, exit 1.
page nowhere "data=nowhere&frames=5"
check "data=nowhere names the first missing file, exit 1" \
  "[ \"\$(exit_line nowhere)\" = 'vshoot: exit 1' ] && grep -qx 'vshoot: data file \"test1.wav\" is missing from nowhere' '$work/nowhere/message.txt'"

# A query path outside the site, and a bad number: bad command lines, exit 2.
page outside "replay=../secret&frames=5"
check "a replay path outside the site exits 2 with a message" \
  "[ \"\$(exit_line outside)\" = 'vshoot: exit 2' ] && grep -q 'not a path inside the site' '$work/outside/message.txt'"
page devpath "replay=dev/stdout&frames=5"  # a site path, never the virtual system's /dev
check "a replay path is looked up in the site only" \
  "[ \"\$(exit_line devpath)\" = 'vshoot: exit 2' ] && grep -q '^vshoot: dev/stdout: ' '$work/devpath/message.txt'"
page badframes "frames=abc"
check "a bad frame count exits 2 with the desktop's message" \
  "[ \"\$(exit_line badframes)\" = 'vshoot: exit 2' ] && grep -q 'is not a whole number' '$work/badframes/message.txt'"
page noreplay "replay=nothing.replay&frames=5"
(cd "$site" && "$vshoot" --headless --frames 5 --replay nothing.replay >/dev/null 2>"$work/native-noreplay.msg")
check "a missing replay exits 2 with the desktop's message" \
  "[ \"\$(exit_line noreplay)\" = 'vshoot: exit 2' ] && [ -s '$work/native-noreplay.msg' ] &&
   diff '$work/native-noreplay.msg' <(sed '/^\$/d' '$work/noreplay/message.txt')"
wait $phone || fail=1
cat "$work/phone.log"
exit $fail
