#!/usr/bin/env bash
# tarvo-convert import and the size of its result: a width that does not fill whole bytes
# is widened (pen 0, or the mask pen with --mask-alpha) rather than cut, a result beyond
# 8192 x 8192 or a listing's size bytes is refused with the size named and nothing
# written, and a PNG that only claims a large size allocates nothing before it is refused.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
cd "$work"

# png WIDTH HEIGHT [CLAIMED_WIDTH CLAIMED_HEIGHT]: an RGB PNG of red stripes on stdout; with
# a claimed size its header says that size over the same few rows of data.
png() {
    perl -MCompress::Zlib -e '
      my ($w, $h, $cw, $ch) = @ARGV;
      sub chunk { my ($t, $d) = @_; pack("N", length $d) . $t . $d . pack("N", crc32($t . $d)) }
      my $raw = join "", map { "\0" . join "", map { pack("C3", $_ * 64 % 256, 0, 0) } 0 .. $w - 1 } 1 .. $h;
      print "\x89PNG\r\n\x1a\n", chunk("IHDR", pack("NNC5", $cw || $w, $ch || $h, 8, 2, 0, 0, 0)),
            chunk("IDAT", compress($raw, 9)), chunk("IEND", "");' "$@"
}

# Runs a command whose allocations must stay small: under a 256 MB address space, or,
# where the sanitizer's own reservations forbid that, with no single allocation above
# 128 MB. The old reader allocated a claimed picture whole (256 MB), the old resampling
# the whole result (2 GB and more).
limit=allocation
{ (ulimit -v 262144 && "$convert" --version) > /dev/null 2>&1 && limit=space; } 2> /dev/null ||
    true
small() {
    if [ "$limit" = space ]; then
        (ulimit -v 262144 && "$@")
    else
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=128" "$@"
    fi
}

# refused WHAT STATUS PATTERN OUTPUT -- ARGS: import ARGS must exit with STATUS, its one
# line naming PATTERN, no usage text, and OUTPUT not written.
refused() {
    local what=$1 want=$2 pattern=$3 output=$4 status=0
    shift 5
    small "$convert" import "$@" 2> err || status=$?
    if [ "$status" -eq "$want" ] && grep -q -- "$pattern" err && ! grep -q "usage:" err &&
        [ "$(wc -l < err)" -eq 1 ] && [ ! -e "$output" ]; then
        ok "$what"
    else
        fail "$what: status $status, $(head -c 300 err)"
    fi
}

png 1 2000 > tall.png
[ "$(wc -c < tall.png)" -lt 200 ] || fail "tall.png is not a small file"
refused "1 x 2000 at --width 8192 is refused before its 8192 x 32768000 result is made" \
    2 "8192 x 32768000 pixels, the limit is 8192 x 8192" x.sph -- tall.png --width 8192 -o x.sph
png 1 8192 > taller.png
refused "1 x 8192 at --width 160 is refused, the result's height named" \
    2 "160 x 2621440 pixels" x.c -- taller.png --width 160 --syntax c -o x.c
refused "a sprite file's 70 x 40 caps the side worked out from the shape" \
    2 "70 x 40 pixels at most, the picture would be 70 x 140000" x.spt -- tall.png --width 70 \
    --mode 1 -o x.spt
png 4 2 8192 8192 > claim.png
[ "$(wc -c < claim.png)" -lt 100 ] || fail "claim.png is not a small file"
refused "a 100-byte PNG that claims 8192 x 8192 is refused unallocated" \
    1 "its data is too short for 8192 x 8192 pixels" x.sph -- claim.png -o x.sph
# A real picture of the same few bytes a row is read under the same limit.
png 4 2 > four.png
small "$convert" import four.png --mode 1 -o four.sph && [ -s four.sph ] &&
    ok "a small picture converts under the same limit" || fail "four.png under the limit"

# The default listing's "defb BYTES,ROWS" holds bytes, as every assembler's form does.
refused "a default listing 300 bytes wide is refused" \
    2 "size bytes hold 255 at most, the picture would be 300 bytes by 1 rows" wide.asm -- \
    four.png --width 600 --height 1 -o wide.asm
refused "a default listing of 300 rows is refused (pasmo would take it as 44)" \
    2 "4 bytes by 300 rows" tall.asm -- four.png --width 8 --height 300 -o tall.asm
"$convert" import four.png --width 8 --height 300 -o tall.sph && [ -s tall.sph ] &&
    ok "a hexadecimal file holds the rows a listing cannot" || fail "300 rows in .sph"
"$convert" import --help | grep -q "of any size" && fail "--help still says any size" ||
    ok "--help no longer says a listing takes any size"

# Seven pixels of ideal inks 0, 26, 6, 18, 0, 26, 6 as a BMP: in mode 1 the second byte
# holds the last three and pen 0.
perl -e '
  my @px = ([0, 0, 0], [255, 255, 255], [255, 0, 0], [0, 255, 0]);
  my $row = join("", map { pack("C3", $px[$_]->[2], $px[$_]->[1], $px[$_]->[0]) } 0, 1, 2, 3, 0, 1, 2) . "\0" x 3;
  print "BM", pack("V3", 54 + length $row, 0, 54),
        pack("V3v2V6", 40, 7, 1, 1, 24, 0, length $row, 2835, 2835, 0, 0), $row;' > seven.bmp
seven=(seven.bmp --mode 1 --table ideal --palette auto)
"$convert" import "${seven[@]}" -o seven.asm 2> err
printf '\x02\x01\x65\x64' > seven-want.bin
assembles_to "7 pixels in mode 1 are written as 2 whole bytes, the last pixel pen 0" \
    seven.asm seven.bin seven-want.bin
grep -q "note: the result is widened from 7 to 8 pixels" err && grep -q "pen 0" err &&
    ok "the widening is told on stderr" || fail "no note: $(cat err)"
"$convert" import "${seven[@]}" --mask-alpha -o seven-mask.asm 2> err
printf '\x02\x01\x00\x65\x11\x64' > seven-mask-want.bin
assembles_to "with --mask-alpha the added pixel is transparent" seven-mask.asm seven-mask.bin \
    seven-mask-want.bin
grep -q "the mask pen" err && ok "the note names the mask pen" || fail "mask note: $(cat err)"
"$convert" import "${seven[@]}" -o seven.spt 2> err
[ "$(sed -n 2p seven.spt)" = $'8,1\r' ] && [ "$(sed -n 3p seven.spt)" = $'0,3,1,2,0,3,1,0\r' ] &&
    ok "a sprite file of 7 pixels is 8 wide, the last pen 0" ||
    fail "7 wide .spt: $(sed -n 2,3p seven.spt | tr '\r\n' '  ')"
"$convert" import "${seven[@]}" --mask-alpha -o seven-mask.spt 2> /dev/null
[ "$(sed -n 3p seven-mask.spt)" = $'0,3,1,2,0,3,1,16\r' ] &&
    ok "with --mask-alpha its added cell is the mask pen" ||
    fail "7 wide masked .spt: $(sed -n 3p seven-mask.spt)"
"$convert" import seven.bmp --mode 0 --width 5 --height 1 -o five.asm 2> err
pasmo --bin five.asm five.bin > /dev/null
[ "$(head -c 1 five.bin | od -An -tu1 | tr -d ' ')" = 3 ] && [ "$(wc -c < five.bin)" -eq 5 ] &&
    ok "5 pixels in mode 0 are 3 bytes a row" || fail "5 wide mode 0: $(od -An -tx1 five.bin)"

finish
