#!/usr/bin/env bash
# The outside contract of build/vshoot: exit codes, messages, traces, shots.
set -uo pipefail
vshoot=$1 work=$4
mkfixture=$(dirname "$vshoot")/tests/mkfixture
rm -rf "$work"; mkdir -p "$work/data"
"$mkfixture" "$work/data" || exit 1
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

"$vshoot" --bogus >"$work/out" 2>"$work/err"; st=$?
check "bad option exits 2" "[ $st -eq 2 ]"
check "bad option prints an error line and a pointer to --help on stderr, not the usage" "[ \"\$(sed -n 1p '$work/err')\" = 'vshoot: unknown option: --bogus' ] && grep -q -- '--help' '$work/err' && [ \$(wc -l < '$work/err') -eq 2 ] && [ ! -s '$work/out' ]"
"$vshoot" --frames >/dev/null 2>&1; st=$?
check "missing argument exits 2" "[ $st -eq 2 ]"
"$vshoot" --help >"$work/out" 2>&1; st=$?
check "--help exits 0 with the usage" "[ $st -eq 0 ] && grep -q -- '--replay' '$work/out'"
"$vshoot" --version >"$work/out" 2>&1; st=$?
check "--version exits 0" "[ $st -eq 0 ] && grep -q '^vshoot ' '$work/out'"

"$vshoot" --headless --frames 5 --trace "$work/t.jsonl" --data "$work/data" --shot "3:$work/s3.png" 2>"$work/err"; st=$?
check "five headless frames exit 0" "[ $st -eq 0 ]"
check "five trace lines" "[ \$(wc -l < '$work/t.jsonl') -eq 5 ]"
check "trace lines are JSON with the contract's keys" "python3 -c '
import json,sys
keys=\"frame stflag menuselect realt rt2 dac pallet_hash frame_hash cues music effectflag musicflag leftvolum sb_mod_volume score myshipnum numspwp crtblpower misnum sbnum ms_x ms_y mapflag tcnt encnt blcnt eblcnt itemnum colcnt scolcnt playerdieflag playerstartflag endflag fadeccnt bossflag bossdieflag boss_x boss_y boss_life spwpflag spwpcnt\".split()
for n,l in enumerate(open(sys.argv[1]),1):
  o=json.loads(l); assert list(o)==keys, list(o); assert o[\"frame\"]==n
  assert o[\"rt2\"]==(n-1)//30
' '$work/t.jsonl'"
check "the shot is a 640x480 PNG" "python3 -c '
import struct,sys
b=open(sys.argv[1],\"rb\").read(24); assert b[:8]==b\"\\x89PNG\\r\\n\\x1a\\n\"; assert struct.unpack(\">II\",b[16:24])==(640,480)
' '$work/s3.png'"

rm "$work/data/tile.map"
"$vshoot" --headless --frames 5 --data "$work/data" 2>"$work/err"; st=$?
check "a missing data file exits 1" "[ $st -eq 1 ]"
check "the message names the file" "grep -q 'tile.map' '$work/err'"

printf '3 1c\n2 1c\n' > "$work/bad.replay"
"$vshoot" --headless --frames 5 --data "$work/data" --replay "$work/bad.replay" 2>"$work/err"; st=$?
check "a malformed replay exits 2 naming file and line" "[ $st -eq 2 ] && grep -q 'bad.replay' '$work/err' && grep -q 'line 2' '$work/err'"
exit $fail
