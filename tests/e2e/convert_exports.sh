#!/usr/bin/env bash
# tarvo-convert's exports for CPC programs: palette inks, whole banks, Plus palettes.
# Each output is also assembled with pasmo, to show a program can include it.
set -uo pipefail

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
convert="$TARVO_BIN/tarvo-convert"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }
check() { # WANT_STATUS ARGS...
    local want=$1
    shift
    "$convert" "$@" > out 2> err
    local got=$?
    [ "$got" = "$want" ] || fail "tarvo-convert $* exited $got, not $want: $(cat err)"
}
assembles() { # FILE WANT_BYTES_HEX
    printf 'org #4000\ninclude "%s"\n' "$1" > main.asm
    if ! pasmo main.asm main.bin > asm.log 2>&1; then
        fail "pasmo refused $1: $(cat asm.log)"
        return
    fi
    local got
    got=$(od -An -v -tx1 main.bin | tr -d ' \n')
    [ "$got" = "$2" ] || fail "$1 assembles to $got, not $2"
}

printf '1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > initial.pal
check 0 palette initial.pal
printf 'db 1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > want
cmp -s out want || fail "palette line: $(cat out)"
check 0 palette initial.pal --hardware -o hw.asm
# Inks 1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11 as the Gate Array takes them.
assembles hw.asm 444a534c4b54554d465e5f4752594357
printf '1,2,3\r\n' > short.pal
check 1 palette short.pal
[ ! -s out ] || fail "nothing is printed for a bad palette"
check 1 palette missing.pal
check 2 palette
check 0 palette --help

check 0 bank "$TARVO_FIXTURES/bank/listing/bank.spb"
cmp -s out "$TARVO_FIXTURES/bank/listing/listing-mode0.txt" || fail "bank listing, mode 0"
check 0 bank "$TARVO_FIXTURES/bank/listing/bank.spb" --mode 1 --mask
cmp -s out "$TARVO_FIXTURES/bank/listing/listing-mode1-mask.txt" || fail "bank listing, mode 1 with masks"
check 0 bank "$TARVO_FIXTURES/bank/listing/bank.spb" -o bank.asm
printf 'org #4000\ninclude "bank.asm"\nld hl,sprite_01_nave\n' > main.asm
pasmo main.asm main.bin > asm.log 2>&1 || fail "a program cannot address a bank label: $(cat asm.log)"
# A bank cut short in its third entry: its two whole entries, as a program includes them.
check 0 bank "$TARVO_FIXTURES/bank/cut-short.spb" -o cut.asm
grep -q "ends after 2 of its 3 entries" err || fail "a bank cut short says so: $(cat err)"
# nave: 2,2 then rows 0,3,3,15 and 1,1,0,0; bala: 1,1 then 5,6.
assembles cut.asm 020244ddc0000101b4
printf 'x\r\n' > bad.spb
check 1 bank bad.spb
check 2 bank "$TARVO_FIXTURES/bank/listing/bank.spb" --mode 3

check 0 asic-palette "$TARVO_FIXTURES/asic/hand_made.pal" -o plus.asm
[ "$(grep -c '^dw #0[0-9A-F]\{3\}' plus.asm)" = 16 ] || fail "16 palette words: $(cat plus.asm)"
printf 'org #4000\ninclude "plus.asm"\n' > main.asm
pasmo main.asm main.bin > asm.log 2>&1 || fail "pasmo refused the palette words: $(cat asm.log)"
[ "$(stat -c %s main.bin)" = 32 ] || fail "16 words make 32 bytes"
check 1 asic-palette "$TARVO_FIXTURES/asic/word.pal"
check 1 asic-palette missing.pal

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all export checks passed"
