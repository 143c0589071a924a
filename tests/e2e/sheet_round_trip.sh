#!/usr/bin/env bash
# A sprite sheet drawn here (cells on a grid with a margin and spacing in white, some
# cells wholly see-through, one partly) cut by tarvo-convert sheet into a bank, and the
# bank drawn back by png --cell --columns: every sprite's pixels are its cell's, in the
# same colours (the pens' inks), see-through where the cell was. Both modes: mode 0 drawn
# wide, as png draws it. Then the refusals, which write nothing. Pictures are written and
# read by a few lines of our own (support/pictures.sh), not by the program.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/pictures.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
cd "$work"

# The firmware colour n as the program draws it: levels 00, 84, F4 of green (n / 9), red
# (n / 3 mod 3) and blue (n mod 3); 26 is pure white.
ink_perl='sub ink { my ($n) = @_; return "ffffff" if $n == 26; my @l = ("00", "84", "f4");
           $l[int($n / 3) % 3] . $l[int($n / 9)] . $l[$n % 3] }'

# draw OUT.png MODE COLUMNS ROWS CELLW CELLH MARGIN SPACING EMPTY... : CELLW x CELLH CPC
# pixels a cell on white; pixel (x, y) of cell k in ink (x + 2y + 3k) mod N of the mode's
# inks, the cells listed as EMPTY see-through, and in cell 1 its top row see-through too.
draw() {
    local out=$1
    shift
    perl -e "$ink_perl"'
        my ($mode, $cols, $rows, $cw, $ch, $margin, $spacing, @empty) = @ARGV;
        my %empty = map { $_ => 1 } @empty;
        my @inks = $mode == 0 ? (0, 3, 6, 9, 13, 15, 20, 24) : (0, 6, 24);
        my $wide = $mode == 0 ? 2 : 1;
        # A pixel more than the grid needs on the right and below: no cell fits there.
        my $w = 2 * $margin + $cols * $cw * $wide + ($cols - 1) * $spacing + 1;
        my $h = 2 * $margin + $rows * $ch + ($rows - 1) * $spacing + 1;
        my @px = map { [ ("ffffffff") x $w ] } 1 .. $h;
        for my $k (0 .. $cols * $rows - 1) {
            my $left = $margin + ($k % $cols) * ($cw * $wide + $spacing);
            my $top = $margin + int($k / $cols) * ($ch + $spacing);
            for my $y (0 .. $ch - 1) {
                for my $x (0 .. $cw - 1) {
                    my $p = ($empty{$k} || ($k == 1 && $y == 0)) ? "00000000"
                          : ink($inks[($x + 2 * $y + 3 * $k) % @inks]) . "ff";
                    $px[$top + $y][$left + $x * $wide + $_] = $p for 0 .. $wide - 1;
                }
            }
        }
        print join(" ", @$_), "\n" for @px;
    ' "$@" | rgba_png "$out"
}

# cells FILE.png COLUMNS CELLW CELLH MARGIN SPACING: each cell's pixels on a line (as
# png_pixels gives them), cells left to right, top to bottom.
cells() {
    local file=$1
    shift
    png_pixels "$file" | perl -e '
        my ($cols, $cw, $ch, $margin, $spacing) = @ARGV;
        my @px = map { [split] } <STDIN>;
        my $rows = int((@px - 2 * $margin + $spacing) / ($ch + $spacing));
        for my $k (0 .. $cols * $rows - 1) {
            my $left = $margin + ($k % $cols) * ($cw + $spacing);
            my $top = $margin + int($k / $cols) * ($ch + $spacing);
            print join(" ", map { my $y = $_; map { $px[$top + $y][$left + $_] } 0 .. $cw - 1 }
                            0 .. $ch - 1), "\n";
        }
    ' "$@"
}

# Mode 0, wide: 4 x 2 cells of 4 x 6 CPC pixels (8 x 6 picture pixels), margin 3, spacing
# 2, cells 2 and 5 see-through; automatic inks over the whole sheet.
draw sheet0.png 0 4 2 4 6 3 2 2 5
"$convert" sheet sheet0.png --wide --cell 8x6 --margin 3 --spacing 2 --palette auto \
    --mask-alpha -o bank0.spb
[ "$(head -1 bank0.spb | tr -d '\r')" = 6 ] && ok "the see-through cells are left out" ||
    fail "mode 0: $(head -1 bank0.spb) entries, not 6"
"$convert" png bank0.spb --cell 8x6 --columns 3 --spacing 1 -o back0.png
cells sheet0.png 4 8 6 3 2 | grep -v '^[- ]*$' > want
cells back0.png 3 8 6 0 1 > got
cmp -s want got && ok "mode 0: the sheet's sprites come back from the bank pixel for pixel" ||
    fail "mode 0: the sheet drawn back differs: $(diff want got | head -4)"

# Kept empty, and drawn back on the sheet's own grid: the same cells in the same places.
"$convert" sheet sheet0.png --wide --cell 8x6 --margin 3 --spacing 2 --palette auto \
    --mask-alpha --keep-empty -o kept0.spb
"$convert" png kept0.spb --cell 8x6 --columns 4 --margin 3 --spacing 2 -o kept0.png
cells sheet0.png 4 8 6 3 2 > want
cells kept0.png 4 8 6 3 2 > got
cmp -s want got && ok "mode 0, --keep-empty: sheet, bank and sheet again on the same grid" ||
    fail "mode 0, --keep-empty: $(diff want got | head -4)"

# Mode 1: 3 x 3 cells of 5 x 4, margin 2, spacing 3, cells 0 and 7 see-through; the inks of
# a palette file; --first and --count choose cells 1 to 6.
draw sheet1.png 1 3 3 5 4 2 3 0 7
printf '0,6,24,26,1,2,3,4,5,7,8,9,10,11,12,13\r\n' > four.pal
"$convert" sheet sheet1.png --mode 1 --cell 5x4 --margin 2 --spacing 3 --palette four.pal \
    --mask-alpha --first 1 --count 6 -o bank1.spb
"$convert" png bank1.spb --mode 1 --cell 6x4 --columns 2 -o back1.png
# The odd width is widened by a see-through column: the cells are 6 wide drawn back.
cells sheet1.png 3 5 4 2 3 | sed -n 2,7p | grep -v '^[- ]*$' > want
cells back1.png 2 6 4 0 0 | perl -ne 'my @p = split; print join(" ", map { @p[6 * $_ .. 6 * $_ + 4] } 0 .. 3), "\n";
    my @pad = map { $p[6 * $_ + 5] } 0 .. 3; die "the padding shows\n" if grep { $_ ne "--" } @pad' > got
cmp -s want got && ok "mode 1: cells 1 to 6 come back from the bank pixel for pixel" ||
    fail "mode 1: $(diff want got | head -4)"
tr -d '\r' < bank1.spb | grep -qx sheet1_6 && ok "each entry is named after the picture and its cell" ||
    fail "names: $(grep sheet1 bank1.spb | tr -d '\r' | tr '\n' ' ')"

# Refusals: an error, nothing written.
refused() { # WHAT ARGS...
    local what=$1 status=0
    shift
    rm -f out.spb
    "$convert" sheet "$@" -o out.spb 2> err || status=$?
    if [ "$status" -ne 0 ] && [ ! -e out.spb ] && [ -s err ]; then
        ok "refused: $what ($(head -c 90 err | tr '\n' ' '))"
    else
        fail "$what: status $status, $(cat err)"
    fi
}
refused "a cell wider than 70" sheet0.png --cell 71x6
refused "a cell taller than 40" sheet0.png --cell 8x41
refused "a wide cell of 71 CPC pixels" sheet0.png --cell 142x6 --wide
refused "a zero size" sheet0.png --cell 0x6
refused "a negative size" sheet0.png --cell -8x6
refused "no size" sheet0.png --cell 8
refused "a negative margin" sheet0.png --cell 8x6 --margin -1
refused "margins past the picture" sheet0.png --cell 8x6 --margin 20
refused "a first cell past the sheet" sheet0.png --cell 8x6 --margin 3 --spacing 2 --first 8
refused "wide in mode 1" sheet1.png --mode 1 --cell 6x4 --wide
status=0
"$convert" sheet sheet0.png --cell 8x6 -o out.asm 2> err || status=$?
[ "$status" -eq 2 ] && [ ! -e out.asm ] && ok "refused: an output that is no bank" ||
    fail "an output that is no bank: status $status"
# The conversion's options mean what they mean to import: each wrong one, or a palette
# file that is none, refused by both in the same words.
printf 'no palette\n' > bad.pal
for args in "--table x" "--distance x" "--dither x" "--strength 101" "--palette bad.pal"; do
    status=0
    # shellcheck disable=SC2086 # the arguments are words on purpose
    "$convert" sheet sheet0.png --cell 8x6 $args -o out.spb 2> sheet.err || status=$?
    # shellcheck disable=SC2086
    "$convert" import sheet0.png $args -o out.spt 2> import.err || true
    [ "$status" -ne 0 ] && [ ! -e out.spb ] && [ -s sheet.err ] &&
        [ "$(head -n 1 sheet.err)" = "$(head -n 1 import.err)" ] &&
        ok "sheet refuses $args as import does" ||
        fail "sheet $args: status $status, $(head -n 1 sheet.err) / $(head -n 1 import.err)"
done
# The plain sheet out: a cell smaller than a sprite names the entry; a sprite file has no
# grid.
for args in "bank0.spb --cell 6x6" "bank0.spb --cell 8x5" "bank0.spb --cell 8" \
    "bank0.spb --cell 8x" "bank0.spb --columns 0" "bank0.spb --margin -1" \
    "$TARVO_FIXTURES/export/flips/m0.spt --columns 2"; do
    status=0
    rm -f out.png
    # shellcheck disable=SC2086 # the arguments are words on purpose
    "$convert" png $args -o out.png 2> err || status=$?
    [ "$status" -ne 0 ] && [ ! -e out.png ] && [ -s err ] && ok "png refuses $args" ||
        fail "png $args: status $status"
done
"$convert" png bank0.spb --cell 8x5 -o out.png 2> err || true
grep -q "entry 1 is 8 x 6 picture pixels, larger than the cell's 8 x 5" err &&
    ok "the refusal names the entry" || fail "the entry too large: $(cat err)"

# 102 x 2 cells of one pixel, cell 1 see-through: 203 sprites.
draw many.png 1 101 1 1 1 0 0
refused "more cells than a bank holds" many.png --mode 1 --cell 1x1
grep -q 'gives 203 sprites' err && ok "the refusal names the count" || fail "count: $(cat err)"
draw huge.png 1 8193 1 1 1 0 0
refused "a sheet past the picture limit" huge.png --mode 1 --cell 1x1
finish
