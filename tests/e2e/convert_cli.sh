#!/usr/bin/env bash
# tarvo-convert from a shell: exit statuses, messages, what it writes and what it
# leaves alone.
set -uo pipefail

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
convert="$TARVO_BIN/tarvo-convert"
example="$TARVO_FIXTURES/encoding/worked-example"

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }

# run WANT_STATUS ARGS...: runs tarvo-convert, keeps out and err, checks the status.
run() {
    local want=$1
    shift
    "$convert" "$@" > out 2> err
    local got=$?
    if [ "$got" != "$want" ]; then
        fail "tarvo-convert $* exited $got, not $want; stderr: $(cat err)"
        return 1
    fi
    echo "ok   tarvo-convert $* -> $want"
}
err_has() { grep -qF -- "$1" err || fail "stderr lacks '$1': $(cat err)"; }
err_lines() { [ "$(wc -l < err)" -eq "$1" ] || fail "stderr should be $1 line(s): $(cat err)"; }
out_is() { cmp -s out "$1" || fail "stdout differs from $1"; }
out_empty() { [ ! -s out ] || fail "stdout should be empty: $(head -c 200 out)"; }

# --help and usage
run 0 --help && grep -q '^usage: tarvo-convert' out || fail "--help prints the usage"
for c in listing hex sprite collect-blocks collect-map; do
    run 0 "$c" --help && grep -q "^usage: tarvo-convert $c" out || fail "$c --help"
done
for c in collect-blocks collect-map; do
    run 2 "$c" && err_has "no folder given" && err_has "usage: tarvo-convert $c"
    run 2 "$c" . . && err_has "one folder only"
    run 2 "$c" --mode 0 . && err_has "unknown option --mode"
done
run 2 && err_has "usage:"
run 2 frobnicate x && err_has 'unknown command "frobnicate"' && err_has "usage:"
run 2 listing && err_has "no sprite file given" && out_empty
run 2 listing "$example/sprite.spt" --mode 2 && err_has "--mode must be 0 or 1" && out_empty
run 2 listing "$example/sprite.spt" --mode && err_has "needs a value"
run 2 listing "$example/sprite.spt" --colour && err_has "unknown option --colour"
run 2 listing "$example/sprite.spt" "$example/sprite.spt" && err_has "one sprite file only"
run 2 hex "$example/sprite.spt" && err_has "no output given"
run 2 sprite "$example/hex-mode0.sph" && err_has "no output given"
run 2 sprite "$example/hex-mode0.sph" --name '"ab' -o new.spt && err_has 'starts with a double quote (")'
[ ! -e new.spt ] || fail "a refused name wrote a file"
run 2 sprite "$example/hex-mode0.sph" --name 'a, "b' -o new.spt && err_has 'double quote (")'
[ ! -e new.spt ] || fail "a refused name wrote a file"

# --version: the project's version
version=$(sed -n 's/^project(tarvo VERSION \([0-9.]*\).*/\1/p' "$TARVO_FIXTURES/../../CMakeLists.txt")
[ -n "$version" ] || fail "no project version found"
run 0 --version && [ "$(cat out)" = "tarvo-convert $version" ] || fail "--version prints: $(cat out)"

# listing: the same bytes as the golden files, CR LF included
run 0 listing "$example/sprite.spt" && out_is "$example/listing-mode0.txt"
run 0 listing "$example/sprite.spt" --mask && out_is "$example/listing-mode0-mask.txt"
run 0 listing "$example/sprite.spt" --mode 1 --mask && out_is "$example/listing-mode1-mask.txt"
run 0 listing --mode=1 "$example/sprite.spt" && out_is "$example/listing-mode1.txt"
run 0 listing "$example/sprite.spt" -o listing.txt && out_empty
cmp -s listing.txt "$example/listing-mode0.txt" || fail "listing -o writes the listing"

# hex
run 0 hex "$example/sprite.spt" -o out.sph && cmp -s out.sph "$example/hex-mode0.sph" || fail "hex -o"
run 0 hex "$example/sprite.spt" --mode 1 -o - && out_is "$example/hex-mode1.sph"

# sprite, and back to hex: the same file
run 0 sprite out.sph -o back.spt --name "Vuelta, atrás"
head -n 1 back.spt | grep -qF '"Vuelta, atrás"' || fail "a name with a comma is quoted"
run 0 hex back.spt -o again.sph && cmp -s again.sph out.sph || fail "hex -> sprite -> hex keeps the bytes"
run 0 sprite "$example/hex-mode1.sph" --mode 1 -o - && head -n 1 out | grep -q '^Nombre' || fail "default name"
# A double quote inside a name is kept, and reads back the same.
run 0 sprite out.sph -o quote.spt --name 'Nave "roja"'
[ "$(head -n 1 quote.spt)" = $'Nave "roja"\r' ] || fail "a quote inside a name: $(head -n 1 quote.spt)"
run 0 hex quote.spt -o quote.sph && cmp -s quote.sph out.sph || fail "a name with a quote reads back"

# damaged or missing input: status 1, one line, nothing written, the old output kept
printf 'keep\r\n' > keep.sph
cp keep.sph keep.orig
printf 'S\r\n4,2\r\n1,0,2,0\r\n' > short.spt
run 1 hex short.spt -o keep.sph && err_lines 1 && err_has "short.spt" && err_has "not a sprite file"
cmp -s keep.sph keep.orig || fail "a damaged input changed the output file"
run 1 listing short.spt && err_lines 1 && out_empty
run 1 listing missing.spt && err_lines 1 && err_has "missing.spt: cannot be read" && out_empty
printf '2,x\r\n' > bad.sph
run 1 sprite bad.sph -o new.spt && err_lines 1 && err_has "not a hexadecimal sprite file"
[ ! -e new.spt ] || fail "a damaged input wrote a file"
run 1 listing . && err_lines 1

# an output that cannot be written: status 1, the old file still there, no temporary left
mkdir locked
cp keep.orig locked/out.sph
chmod a-w locked
if [ "$(id -u)" -ne 0 ]; then
    run 1 hex "$example/sprite.spt" -o locked/out.sph && err_lines 1 && err_has "locked/out.sph"
    cmp -s locked/out.sph keep.orig || fail "a failed write changed the old file"
    [ "$(ls -A locked)" = "out.sph" ] || fail "a failed write left a temporary: $(ls -A locked)"
fi
chmod u+w locked
run 1 hex "$example/sprite.spt" -o nowhere/out.sph && err_lines 1 && err_has "nowhere/out.sph"
mkdir taken.sph
run 1 hex "$example/sprite.spt" -o taken.sph && err_lines 1
[ -z "$(ls -A . | grep '^\.tarvo-')" ] || fail "a temporary was left: $(ls -A .)"
if [ -w /dev/full ]; then
    "$convert" listing "$example/sprite.spt" > /dev/full 2> err
    [ $? -eq 1 ] || fail "a full standard output is status 1"
    err_has "standard output"
fi

# A file over the size limit is too large, and the limit is named; a missing one is not.
head -c $((5 << 20)) /dev/zero | tr '\0' '7' > big.spt
run 1 listing big.spt && err_lines 1 && err_has "big.spt: is too large: the limit is 4 MiB"
run 1 listing missing.spt && err_has "does not exist"

# A bad field is quoted short, its control characters escaped: no escape code reaches
# the terminal, a NUL does not cut the message, 16 MB of field is not 16 MB of message.
{ printf 'N\r\n\033[2J\000'; head -c $((3 << 20)) /dev/zero | tr '\0' 'x'; printf ',2\r\n'; } > bad.spt
run 1 listing bad.spt && err_lines 1 && err_has 'the width "\x1b[2J\x00xxx' && err_has '…"'
[ "$(wc -c < err)" -lt 200 ] || fail "the message is $(wc -c < err) bytes"
! grep -q $'\033' err || fail "an escape code reached standard error"
{
    printf '1\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\nnave\r\n'
    head -c $((15 << 20)) /dev/zero | tr '\0' '7'
    printf ',1\r\n'
} > long.spb
run 1 bank long.spb && err_lines 1 && err_has 'the width "7777777'
[ "$(wc -c < err)" -lt 200 ] || fail "a 15 MB field gave a message of $(wc -c < err) bytes"
printf 'N\r\n4,2\r\n1,0,2,0\r\n15,15,0,\033]0;x\007\r\n' > pen.spt
run 1 listing pen.spt && err_has '"\x1b]0;x\x07"'
run 2 listing "$example/sprite.spt" --mode $'\033[H' && err_has 'not "\x1b[H"'
run 2 $'\033[Hlisting' && err_has 'unknown command "\x1b[Hlisting"'
# A collection that cannot be written into a folder named with an escape code.
esc=$'map\033[2J'
mkdir -p "$esc/bloques.asm" "$esc/mapas.asm" "$esc/subbloques.asm"
for c in collect-blocks collect-map; do
    run 1 "$c" "$esc" && err_has 'map\x1b[2J/'
    ! grep -q $'\033' err || fail "$c: an escape code reached standard error"
done
err_lines 2 && err_has "not written either: map\\x1b[2J/"

# A bank cut short: the whole entries before its end are listed, with a warning.
run 0 bank "$TARVO_FIXTURES/bank/cut-short.spb" && err_lines 1
err_has "warning: the file ends after 2 of its 3 entries"
grep -q '^sprite_02_bala:' out || fail "the bank's second entry is listed"
! grep -q 'cortada' out || fail "the entry cut in two is not listed"

# asic-palette: a level outside 0..15 is limited, with a warning naming its line.
run 0 asic-palette "$TARVO_FIXTURES/asic/hand_made.pal" && err_lines 2
err_has "line 4: the red level of pen 3 is 20, outside 0 to 15; 15 is used"
err_has "line 4: the green level of pen 3 is -3, outside 0 to 15; 0 is used"
sed -n 4p out | grep -q '^dw #00F7' || fail "pen 3 is limited: $(sed -n 4p out)"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
