#!/usr/bin/env bash
# Flipped exports assembled by pasmo: for each mode, an even and an odd width (mode 1's
# 6 ends in a half-filled byte; an odd width comes from a picture), with and without
# masks, `--flip h` and `--flip v` of listing, bank, subblock and import give the bytes
# of the same export of the sprite flipped by hand (the fixtures NAME_h and NAME_v);
# `--flip hv` gives those of h then v; `bank --with-flips h,v` puts each entry's copies
# after it. Then the refusals.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/pictures.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
flips="$TARVO_FIXTURES/export/flips"
cd "$work"

# bin FILE.asm: the bytes pasmo makes of it, into FILE.bin.
bin() { pasmo --bin "$1" "${1%.asm}.bin" > /dev/null; }

# same WHAT A.asm B.asm: both assemble to the same bytes.
same() {
    bin "$2" && bin "$3"
    if cmp -s "${2%.asm}.bin" "${3%.asm}.bin"; then ok "$1"; else fail "$1: the bytes differ"; fi
}

# bank_of OUT.spb SPRITE.spt...: a bank of those sprites, one entry each, in their inks.
bank_of() {
    local out=$1
    shift
    perl -e '
        my @entries;
        my $inks;
        for my $file (@ARGV) {
            open my $f, "<", $file or die "$file: $!";
            my @lines = map { s/\r?\n$//r } <$f>;
            $inks = pop @lines;
            push @entries, @lines;
        }
        print scalar(@ARGV), "\r\n$inks\r\n", map { "$_\r\n" } @entries;
    ' "$@" > "$out"
}

sprites=(m0 m1w6 m1w8)
mode_of() { case "$1" in m0) echo 0 ;; *) echo 1 ;; esac; }

for s in "${sprites[@]}"; do
    mode=$(mode_of "$s")
    for mask in "" --mask; do
        what="$s mode $mode${mask:+ masked}"
        for f in h v; do
            "$convert" listing "$flips/$s.spt" --mode "$mode" $mask --flip "$f" -o got.asm
            "$convert" listing "$flips/${s}_$f.spt" --mode "$mode" $mask -o want.asm
            same "listing --flip $f, $what" got.asm want.asm

            bank_of set.spb "$flips/$s.spt" "$flips/m0.spt"
            bank_of set_f.spb "$flips/${s}_$f.spt" "$flips/m0_$f.spt"
            "$convert" bank set.spb --mode "$mode" $mask --flip "$f" -o got.asm 2> /dev/null
            "$convert" bank set_f.spb --mode "$mode" $mask -o want.asm 2> /dev/null
            same "bank --flip $f, $what" got.asm want.asm
        done
        "$convert" listing "$flips/$s.spt" --mode "$mode" $mask --flip hv -o got.asm
        "$convert" listing "$flips/${s}_h.spt" --mode "$mode" $mask --flip v -o want.asm
        same "listing --flip hv is h then v, $what" got.asm want.asm

        bank_of set.spb "$flips/$s.spt"
        bank_of copies.spb "$flips/$s.spt" "$flips/${s}_h.spt" "$flips/${s}_v.spt"
        "$convert" bank set.spb --mode "$mode" $mask --with-flips h,v --syntax pasmo -o got.asm
        "$convert" bank copies.spb --mode "$mode" $mask --syntax pasmo -o want.asm
        same "bank --with-flips h,v, $what" got.asm want.asm
        grep -q '^sprite_01_Nave_h:' got.asm && grep -q '^sprite_01_Nave_v:' got.asm &&
            ok "the copies are labelled LABEL_h and LABEL_v, $what" ||
            fail "the copies' labels, $what: $(grep ':' got.asm | tr '\n' ' ')"
    done
done

for f in h v; do
    "$convert" subblock "$flips/m0.spt" --flip "$f" --syntax pasmo -o got.asm
    "$convert" subblock "$flips/m0_$f.spt" --syntax pasmo -o want.asm
    same "subblock --flip $f" got.asm want.asm
done

# Pictures for the import, of CPC pixels given row by row (pens of the palette's inks, t
# see-through), mode 0's pixels drawn two picture pixels wide.
printf '1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > inks.pal
picture() { # MODE OUT.png ROW...
    local mode=$1 out=$2
    shift 2
    perl -e '
        my ($mode, @rows) = @ARGV;
        my @inks = (1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 25, 11);
        my @level = ("00", "84", "f4");
        sub rgba {
            my ($p) = @_;
            return "00000000" if $p eq "t";
            my $n = $inks[$p];
            return "ffffffff" if $n == 26;
            return $level[int($n / 3) % 3] . $level[int($n / 9)] . $level[$n % 3] . "ff";
        }
        for my $row (@rows) {
            print join(" ", map { (rgba($_)) x ($mode == 0 ? 2 : 1) } split /,/, $row), "\n";
        }
    ' "$mode" "$@" | rgba_png "$out"
}
# Each picture and its rows turned by hand: h, then v. The odd ones are widened to a
# whole byte: the padding must stay on the right of the flipped rows too.
picture 0 odd0.png 1,2,t,4,5 6,7,8,t,10
picture 0 odd0_h.png 5,4,t,2,1 10,t,8,7,6
picture 0 odd0_v.png 6,7,8,t,10 1,2,t,4,5
picture 0 even0.png 1,2,t,4,5,9 6,7,8,t,10,11
picture 0 even0_h.png 9,5,4,t,2,1 11,10,t,8,7,6
picture 0 even0_v.png 6,7,8,t,10,11 1,2,t,4,5,9
picture 1 odd1.png 0,1,t,3,2 3,2,1,t,0
picture 1 odd1_h.png 2,3,t,1,0 0,t,1,2,3
picture 1 odd1_v.png 3,2,1,t,0 0,1,t,3,2
picture 1 even1.png 0,1,t,3 3,2,1,t
picture 1 even1_h.png 3,t,1,0 t,1,2,3
picture 1 even1_v.png 3,2,1,t 0,1,t,3
for p in odd0 even0 odd1 even1; do
    mode=${p: -1}
    for alpha in "" --mask-alpha; do
        for f in h v; do
            "$convert" import "$p.png" --mode "$mode" --palette inks.pal $alpha --flip "$f" \
                -o got.asm 2> /dev/null
            "$convert" import "${p}_$f.png" --mode "$mode" --palette inks.pal $alpha \
                -o want.asm 2> /dev/null
            same "import --flip $f, $p${alpha:+ masked}" got.asm want.asm
        done
    done
done
# Refusals: exit 2, nothing written.
refused() { # WHAT ARGS...
    local what=$1 status=0
    shift
    rm -f out.asm
    "$convert" "$@" -o out.asm 2> err || status=$?
    if [ "$status" -eq 2 ] && [ ! -e out.asm ] && [ -s err ]; then
        ok "refused: $what"
    else
        fail "$what: status $status, $(cat err)"
    fi
}
bank_of set.spb "$flips/m0.spt"
refused "--flip x" listing "$flips/m0.spt" --flip x
refused "--flip on a bank, given twice over" bank set.spb --flip hh
refused "--with-flips h,h" bank set.spb --with-flips h,h
refused "--with-flips h;v" bank set.spb --with-flips 'h;v'
refused "--table in bin" bank set.spb --table --syntax bin
refused "--with-flips on a listing" listing "$flips/m0.spt" --with-flips h
finish
