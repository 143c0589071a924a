#!/usr/bin/env bash
# A full mode 0 screen converted by tarvo-convert import and assembled by pasmo. The
# picture (tests/fixtures/import/screen16.png, 160 x 200) is drawn in 16 of the program's
# colours, pen (x / 10 + y / 25) mod 16 of its inks in ink order, with the top left
# 40 x 4 pixels transparent: with automatic inks it must come through unchanged, under
# any dithering, and the mask bytes must cover the transparent corner alone. Then the
# golden folders of tests/fixtures/import/golden, and the refusals.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/bmp.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
picture="$TARVO_FIXTURES/import/screen16.png"
cd "$work"

# The listing's bytes worked out from the pens: header 80, 200, then per row 80 pairs of
# mask and data bytes.
perl -e '
  sub bits { my ($p) = @_; (($p & 1) << 7) | (($p & 4) << 3) | (($p & 2) << 2) | (($p & 8) >> 2) }
  print pack("C2", 80, 200);
  for my $y (0 .. 199) {
    for my $b (0 .. 79) {
      my ($mask, $data) = (0, 0);
      for my $half (0, 1) {
        my $x = 2 * $b + $half;
        if ($y < 4 && $x < 40) { $mask |= $half ? 0x55 : 0xAA; next }
        my $p = (int($x / 10) + int($y / 25)) % 16;
        $data |= $half ? bits($p) >> 1 : bits($p);
      }
      print pack("C2", $mask, $data);
    }
  }' > want.bin

for dither in none floyd-steinberg bayer4; do
    "$convert" import "$picture" --width 160 --height 200 --palette auto --mask-alpha \
        --dither "$dither" --palette-out screen.pal -o "screen-$dither.asm"
    assembles_to "a 160 x 200 screen in CPC colours comes through unchanged ($dither)" \
        "screen-$dither.asm" "screen-$dither.bin" want.bin
done
[ "$(tr -d '\r\n' < screen.pal)" = "0,1,2,3,6,9,11,13,15,16,18,20,22,24,25,26" ] &&
    ok "the palette written holds the picture's 16 inks in order" ||
    fail "palette: $(cat screen.pal)"

# Golden folders: a picture, the options it is converted with, and the listing and
# palette it must give, byte for byte; each listing must also assemble.
for folder in "$TARVO_FIXTURES"/import/golden/*/; do
    name=$(basename "$folder")
    # shellcheck disable=SC2046 # the options are words on purpose
    "$convert" import "$folder/input.png" $(cat "$folder/options") \
        --palette-out "$name.pal" -o "$name.asm"
    cmp -s "$name.asm" "$folder/expected.asm" && cmp -s "$name.pal" "$folder/expected.pal" &&
        ok "golden $name gives its listing and palette" || fail "golden $name differs"
    pasmo --bin "$name.asm" "$name.bin" > /dev/null && ok "golden $name assembles" ||
        fail "golden $name does not assemble"
done

# A sprite file and a hexadecimal file of the same conversion hold what its listing
# holds: listed again by tarvo-convert, both give the listing's bytes.
plain=(--width 40 --height 20 --filter nearest --palette auto)
corner=("${plain[@]}" --mask-alpha)
"$convert" import "$picture" "${corner[@]}" -o corner.asm
"$convert" import "$picture" "${corner[@]}" --palette-out corner.pal -o corner.spt
"$convert" import "$picture" "${corner[@]}" -o corner.sph
pasmo --bin corner.asm corner.bin > /dev/null
"$convert" listing corner.spt --mask -o corner-spt.asm
assembles_to "a sprite file written by import lists as the import's listing" \
    corner-spt.asm corner-spt.bin corner.bin
"$convert" sprite corner.sph -o corner-sph.spt
"$convert" listing corner-sph.spt -o corner-sph.asm
"$convert" import "$picture" "${plain[@]}" -o corner-plain.asm
pasmo --bin corner-plain.asm corner-plain.bin > /dev/null
assembles_to "a hexadecimal file written by import reads back as the import's sprite" \
    corner-sph.asm corner-sph.bin corner-plain.bin

# Pictures other than PNG go through Qt's readers, loaded only for them.
four_ink_bmp four.bmp
"$convert" import four.bmp --mode 1 --width 8 --height 2 --table ideal --palette auto \
    --palette-out four.pal -o four.asm
printf '\x02\x02\x33\xC3\x33\xC3' > four-want.bin
assembles_to "a BMP picture is converted like any other" four.asm four.bin four-want.bin
[ "$(cut -d, -f1-4 < four.pal)" = "0,6,18,26" ] && ok "the BMP's four inks are the pens" ||
    fail "BMP palette: $(cat four.pal)"
# The same eight pixels as a TGA without the 2.0 footer (the older kind) through Qt's extra
# readers, and a TIFF libtiff refuses: its own words go into our one line, nothing before.
perl -e '
  my @px = ([0, 0, 0], [255, 255, 255], [255, 0, 0], [0, 255, 0]);
  my $row = join("", map { pack("C3", $_->[2], $_->[1], $_->[0]) x 2 } @px);
  print pack("C3vvCvvvvCC", 0, 0, 2, 0, 0, 0, 0, 0, 8, 2, 24, 0x20), $row x 2;' > four.tga
"$convert" import four.tga --mode 1 --width 8 --height 2 --table ideal --palette auto -o four-tga.asm
assembles_to "a TGA picture is converted like any other" four-tga.asm four-tga.bin four-want.bin
perl -e 'print "II*\0", pack("V", 8), pack("v", 8),
  map({ pack("vvVV", @$_[0], 3, 1, @$_[1]) } [256, 2], [257, 0], [258, 8], [259, 1], [262, 1],
      [273, 8], [278, 2], [279, 4]), pack("V", 0);' > strips.tif
status=0
"$convert" import strips.tif -o strips.asm 2> err || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l < err)" -eq 1 ] &&
    grep -q "^tarvo-convert: strips.tif: is not a picture (.*Cannot handle zero number of strips" err &&
    ok "a damaged TIFF is told in one line, libtiff's reason in it" ||
    fail "damaged TIFF: status $status, $(cat err)"
# A tarvo-convert without its picture module still reads PNG, and says why it cannot
# read the rest.
mkdir lone && cp "$convert" lone/
status=0
lone/tarvo-convert import four.bmp --mode 1 --width 8 --height 2 -o lone.asm 2> err ||
    status=$?
[ "$status" -eq 1 ] && grep -q "four.bmp: is not a PNG file, and the reader of other formats cannot be loaded" err &&
    [ ! -e lone.asm ] && ok "without its module, a BMP is refused with the reason" ||
    fail "no module: status $status, $(cat err)"
lone/tarvo-convert import "$picture" "${corner[@]}" -o lone.asm
cmp -s lone.asm corner.asm && ok "without its module, a PNG is still read" ||
    fail "no module: the PNG's listing differs"

# Too large for a sprite file: refused, and neither the file nor the palette written.
printf 'old\r\n' > kept.spt
status=0
"$convert" import "$picture" --palette-out none.pal -o kept.spt 2> err || status=$?
[ "$status" -eq 2 ] && grep -q "70 x 40" err && [ "$(cat kept.spt)" = $'old\r' ] &&
    [ ! -e none.pal ] && ok "a picture too large for a sprite file is refused" ||
    fail "too large: status $status, $(cat err)"

status=0
"$convert" import "$picture" --height 40 --palette-out kept.pal -o nowhere/x.asm 2> err ||
    status=$?
[ "$status" -eq 1 ] && grep -q "nowhere/x.asm" err && [ ! -e kept.pal ] &&
    ok "an output with no folder is refused before the palette is written" ||
    fail "no folder: status $status, $(cat err)"

status=0
"$convert" import "$picture" --table sepia -o x.asm 2> err || status=$?
[ "$status" -eq 2 ] && grep -q "tarvo, ideal, plus or measured" err && [ ! -e x.asm ] &&
    ok "an unknown colour table is refused" || fail "unknown table: status $status"

# The listing cannot be written (a folder stands in its place): the palette written with
# it is taken back, and one that was there before keeps its bytes.
mkdir taken.asm
printf '1,2,3\r\n' > pair.pal
status=0
"$convert" import "$picture" --height 40 --palette auto --palette-out pair.pal \
    -o taken.asm 2> err || status=$?
[ "$status" -eq 1 ] && grep -q "taken.asm" err && [ "$(cat pair.pal)" = $'1,2,3\r' ] &&
    ok "a listing that cannot be written leaves the palette as it was" ||
    fail "pair: status $status, $(cat err), palette $(cat pair.pal)"
status=0
"$convert" import "$picture" --height 40 --palette auto --palette-out new.pal \
    -o taken.asm 2> /dev/null || status=$?
[ "$status" -eq 1 ] && [ ! -e new.pal ] &&
    ok "a listing that cannot be written leaves no new palette behind" ||
    fail "pair: status $status, new.pal $( [ -e new.pal ] && echo written)"

printf 'not a picture' > bad.png
status=0
"$convert" import bad.png -o x.asm 2> err || status=$?
[ "$status" -eq 1 ] && grep -q "bad.png" err && [ ! -e x.asm ] &&
    ok "a file that is no picture is refused" || fail "no picture: status $status, $(cat err)"

finish
