#!/usr/bin/env bash
# The English edition: "mkdata --lang en" writes the same eighteen files
# with English captions and titles, and "vshoot --lang en" draws the story
# and the credit in English. The language changes what is shown, never
# what the game does: over the logo, the whole story and the menu, every
# trace key but the picture's hash is the same as the Korean run's.
set -uo pipefail
vshoot=$1 mkdata=$2 work=$4
rm -rf "$work"; mkdir -p "$work"
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

"$mkdata" "$work/ko" && "$mkdata" --lang en "$work/en"; st=$?
check "mkdata writes both editions" "[ $st -eq 0 ]"
check "the same eighteen file names" "[ \"\$(ls '$work/ko')\" = \"\$(ls '$work/en')\" ] && [ \$(ls '$work/en' | wc -l) -eq 18 ]"
"$mkdata" --lang=en "$work/en2"; st=$?
check "mkdata --lang=en writes the same English edition" "[ $st -eq 0 ] && diff -r '$work/en' '$work/en2' >/dev/null"
"$mkdata" --lang xx "$work/xx" 2>"$work/err"; st=$?
check "mkdata --lang xx is a usage error" "[ $st -eq 2 ] && grep -q 'ko or en' '$work/err' && [ ! -e '$work/xx' ]"

"$vshoot" --headless --frames 1225 --data "$work/ko" --trace "$work/ko.trace" >/dev/null; st1=$?
"$vshoot" --headless --frames 1225 --data "$work/en" --lang en --trace "$work/en.trace" --shot "700:$work/story.png" >/dev/null; st2=$?
check "both runs exit 0" "[ $st1 -eq 0 ] && [ $st2 -eq 0 ]"
check "only the pictures differ, in the logo, the story and the menu" "python3 -c '
import json,sys
ko=[json.loads(l) for l in open(sys.argv[1])]; en=[json.loads(l) for l in open(sys.argv[2])]
assert len(ko)==len(en)==1225
for a,b in zip(ko,en):
  ha,hb=a.pop(\"frame_hash\"),b.pop(\"frame_hash\")
  assert a==b, a[\"frame\"]
  if a[\"frame\"] in (50,100,700,1000,1224): assert ha!=hb, a[\"frame\"]
' '$work/ko.trace' '$work/en.trace'"
check "the English story shot is a PNG" "[ -s '$work/story.png' ]"
exit $fail
