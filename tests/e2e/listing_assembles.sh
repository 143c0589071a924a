#!/usr/bin/env bash
# Every listing tarvo-convert prints, with and without masks, and the "db" rows of every
# hexadecimal sprite file it writes, assembled by pasmo, must be the bytes the CPC
# should get. The expected bytes are worked out here independently, from the pen
# indices of the sprite file and the CPC's screen layout.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/assemble.sh"

# A sprite file of width W and height H whose pens run through 0..16 (16 is the mask pen).
make_sprite() { # W H FILE
    perl -e '
        my ($w, $h) = @ARGV;
        print "Prueba\r\n$w,$h\r\n";
        # A row without pixels is no line at all: an empty line would be read as a field.
        for my $r (0 .. ($w > 0 ? $h - 1 : -1)) {
            print join(",", map { ($r * 7 + $_ * 3 + int($_ / 5)) % 17 } 0 .. $w - 1), "\r\n";
        }
        print "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    ' "$1" "$2" > "$3"
}

# The bytes a listing (header, then optional mask byte before each data byte) or a
# hexadecimal file's rows (data bytes alone) must assemble to. A listing writes a byte the
# width only partly fills, its pixels past the width transparent pen 0; the hexadecimal
# file, whose readers take its byte count for the width, leaves it out.
expected_bytes() { # W H MODE MASK(0|1) HEADER(0|1) FILE
    perl -e '
        my ($w, $h, $mode, $mask, $header) = @ARGV;
        sub pen { my ($r, $c) = @_; ($r * 7 + $c * 3 + int($c / 5)) % 17 }
        my $ppb = $mode == 0 ? 2 : 4;
        my $count = $header ? int(($w + $ppb - 1) / $ppb) : int($w / $ppb);
        my @out;
        push @out, $count, $h if $header;
        if ($count > 0) {
            for my $r (0 .. $h - 1) {
                for my $b (0 .. $count - 1) {
                    my ($data, $m) = (0, 0);
                    for my $n (0 .. $ppb - 1) {
                        my $c = $b * $ppb + $n;
                        my $p = $c < $w ? pen($r, $c) : 16;
                        my $masked = $p == 16;
                        # Mode 1 only searches pens 0..3; the initial inks are all different,
                        # so a pen above 3 is written as pen 0.
                        $p = 0 if $masked || ($mode == 1 && $p > 3);
                        if ($mode == 0) {
                            my $s = 1 - $n; # the left pixel takes bits 7, 5, 3, 1
                            $data |= (($p >> 0) & 1) << (6 + $s);
                            $data |= (($p >> 2) & 1) << (4 + $s);
                            $data |= (($p >> 1) & 1) << (2 + $s);
                            $data |= (($p >> 3) & 1) << (0 + $s);
                            $m |= 0x55 << $s if $masked;
                        } else {
                            $data |= (($p >> 0) & 1) << (7 - $n);
                            $data |= (($p >> 1) & 1) << (3 - $n);
                            $m |= 0x88 >> $n if $masked;
                        }
                    }
                    push @out, $m if $mask;
                    push @out, $data;
                }
            }
        }
        print pack("C*", @out);
    ' "$1" "$2" "$3" "$4" "$5" > "$6"
}

for size in "70 40" "10 5" "6 3" "4 2" "2 3" "0 2"; do
    read -r w h <<<"$size"
    sprite="$work/s${w}x$h.spt"
    make_sprite "$w" "$h" "$sprite"
    for mode in 0 1; do
        for mask in 0 1; do
            flag=""
            [ "$mask" = 1 ] && flag="--mask"
            base="$work/l${w}x$h-m$mode-k$mask"
            "$convert" listing "$sprite" --mode "$mode" $flag > "$base.asm"
            expected_bytes "$w" "$h" "$mode" "$mask" 1 "$base.want"
            assembles_to "listing ${w}x$h mode $mode${flag:+ with masks}" \
                "$base.asm" "$base.bin" "$base.want"
        done
        hex="$work/h${w}x$h-m$mode"
        "$convert" hex "$sprite" --mode "$mode" -o "$hex.sph"
        tail -n +2 "$hex.sph" > "$hex.asm"
        expected_bytes "$w" "$h" "$mode" 0 0 "$hex.want"
        assembles_to "hex file rows ${w}x$h mode $mode" "$hex.asm" "$hex.bin" "$hex.want"
    done
done

# Pens 4 to 15 have no mode 1 bits: written as pen 0, and told with the count and the first
# cell. Pen 4 is white in the initial inks; row 0 holds pens 0 to 3 alone.
printf 'Blanco\r\n4,2\r\n0,1,2,3\r\n0,4,16,15\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' \
    > "$work/white.spt"
want='warning: 2 cells use pens 4 to 15, which mode 1 cannot show; written as pen 0 (first at column 1, row 1)'
for command in listing hex; do
    "$convert" "$command" "$work/white.spt" --mode 1 -o "$work/white.out" 2> "$work/err"
    grep -qF "white.spt: $want" "$work/err" && ok "$command in mode 1 tells of pens 4 to 15" ||
        fail "$command in mode 1: $(cat "$work/err")"
    "$convert" "$command" "$work/white.spt" -o "$work/white.out" 2> "$work/err"
    [ ! -s "$work/err" ] && ok "$command in mode 0 has nothing to tell" ||
        fail "$command in mode 0 said: $(cat "$work/err")"
done
# A bank tells it of each entry, by its number.
"$convert" bank "$TARVO_FIXTURES/bank/listing/bank.spb" --mode 1 > /dev/null 2> "$work/err"
grep -qF "bank.spb: warning: entry 1: 2 cells use pens 4 to 15" "$work/err" &&
    ok "bank in mode 1 tells of pens 4 to 15 by entry" || fail "bank in mode 1: $(cat "$work/err")"

finish
