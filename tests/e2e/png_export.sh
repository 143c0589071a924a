#!/usr/bin/env bash
# tarvo-convert png from the shell: the golden pictures of a sprite in each mode, a sprite
# that comes back through tarvo-convert import with the same pens (its listing assembled
# by pasmo gives the same bytes), a bank's sheet, a screen and a scheme made of block
# pictures, and refusals that write nothing. The pictures are read here by a small PNG
# reader of our own, not by the program.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/pictures.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
cd "$work"

# png_at FILE [X,Y ...]: "W H" without points; else each point's colour as RRGGBB, or
# "clear" for a transparent one. Indexed pictures only, as the program writes.
png_at() {
    local file=$1 rows
    shift
    [ "$(od -An -tu1 -j25 -N1 "$file" | tr -d ' ')" = 3 ] ||
        { echo "$file: not an indexed picture" >&2; return 1; }
    rows=$(png_pixels "$file") || return 1
    awk -v points="$*" '
        { row[NR] = $0; w = NF }
        END {
            n = split(points, p, " ")
            if (n == 0) { print w, NR; exit }
            for (i = 1; i <= n; i++) {
                split(p[i], at, ",")
                split(row[at[2] + 1], cell, " ")
                v = cell[at[1] + 1]
                print (v == "--" ? "clear" : v)
            }
        }' <<< "$rows"
}

# expect_at FILE WANT X,Y ...: every point shows WANT.
expect_at() {
    local file=$1 want=$2
    shift 2
    local got
    got=$(png_at "$file" "$@" | sort -u | tr '\n' ' ')
    [ "$got" = "$want " ] || fail "$file at $*: $got, not $want"
}

# run WANT_STATUS ARGS...: tarvo-convert with its stderr kept in err.
run() {
    local want=$1 got=0
    shift
    "$convert" "$@" > out 2> err || got=$?
    [ "$got" = "$want" ] || { fail "tarvo-convert $* exited $got, not $want: $(cat err)"; return 1; }
}

# ---- the command's help

run 0 png --help && grep -q '^usage: tarvo-convert png' out && ok "png --help" || fail "png --help"
run 0 --help && grep -q '^  tarvo-convert png ' out && ok "the overview lists png" ||
    fail "the overview lacks png"

# ---- sprites

for folder in "$TARVO_FIXTURES"/export/png/*/; do
    name=$(basename "$folder")
    # shellcheck disable=SC2046 # the options are words on purpose
    "$convert" png "$folder/sprite.spt" $(cat "$folder/options") -o "$name.png"
    cmp -s "$name.png" "$folder/sprite.png" && ok "golden $name gives its picture" ||
        fail "golden $name differs"
done
"$convert" png "$TARVO_FIXTURES/export/png/sprite-mode0/sprite.spt" -o - > stdout.png
cmp -s stdout.png sprite-mode0.png && ok "-o - writes the picture to standard output" ||
    fail "-o - differs from the file"

# A sprite of every pen and the mask, exported and imported with the sprite's own inks
# (the last line of a sprite file is a palette file's line): the import's listing
# assembles to the bytes of the sprite's own listing, so every cell has its pen back.
perl -e '
  print "vuelta\r\n12,6\r\n";
  for my $r (0 .. 5) { print join(",", map { ($r * 5 + $_ * 3 + int($r / 2)) % 17 } 0 .. 11), "\r\n" }
  print "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";' > vuelta.spt
tail -n 1 vuelta.spt > vuelta.pal
for mode in 0 1; do
    for scale in 1 3; do
        "$convert" png vuelta.spt --mode "$mode" --scale "$scale" -o "v$mode$scale.png"
        size=()
        [ "$scale" = 1 ] || size=(--width 12 --height 6)
        "$convert" import "v$mode$scale.png" --mode "$mode" "${size[@]}" --mask-alpha \
            --palette vuelta.pal -o "back$mode$scale.asm"
        "$convert" listing vuelta.spt --mode "$mode" --mask -o "want$mode.asm"
        pasmo --bin "want$mode.asm" "want$mode.bin" > /dev/null
        assembles_to "mode $mode, scale $scale: the import gives back every pen and the mask" \
            "back$mode$scale.asm" "back$mode$scale.bin" "want$mode.bin"
    done
    # With the inks the import finds itself the pens may be numbered otherwise, but the
    # colours are the same: the sprite it writes draws the same picture.
    "$convert" import "v${mode}1.png" --mode "$mode" --mask-alpha --palette auto -o "auto$mode.spt"
    "$convert" png "auto$mode.spt" --mode "$mode" -o "auto$mode.png"
    cmp -s "auto$mode.png" "v${mode}1.png" &&
        ok "mode $mode: imported with automatic inks, the sprite draws the same picture" ||
        fail "mode $mode: the automatic import draws another picture"
done
[ "$(png_at v01.png)" = "24 6" ] && [ "$(png_at v13.png)" = "36 18" ] &&
    ok "a pixel is 2 x 1 in mode 0 and 1 x 1 in mode 1, times the scale" ||
    fail "sizes: $(png_at v01.png), $(png_at v13.png)"

# ---- banks

bank="$TARVO_FIXTURES/bank/listing/bank.spb"
"$convert" png "$bank" -o bank0.png
"$convert" png "$bank" --mode 1 --scale 2 -o bank1.png
# Four entries in slots 8 (mode 0) or 5 (mode 1) wide, 2 apart; a strip of 7 rows over
# sprites 2 high.
[ "$(png_at bank0.png)" = "38 9" ] && [ "$(png_at bank1.png)" = "52 18" ] &&
    ok "a bank is one sheet of its entries in a row" ||
    fail "sheet sizes: $(png_at bank0.png), $(png_at bank1.png)"
expect_at bank0.png 000000 0,0 7,6 1,1
expect_at bank0.png ffffff 2,1 1,5 3,5 # "1"
expect_at bank0.png f4f400 0,7 1,7   # entry 1: pen 1
expect_at bank0.png clear 6,8 7,8 8,0 12,7 # the mask pen, the gap, an empty entry
expect_at bank0.png f40000 20,7 27,7 # entry 3: pen 3
run 0 png "$TARVO_FIXTURES/bank/cut-short.spb" -o short.png && grep -q "warning: the file ends" err &&
    [ -s short.png ] && ok "a bank cut short is drawn with a warning" || fail "cut-short bank"

# ---- a map folder: the windows' block pictures (--thumbnails), a screen and the scheme

mkdir map
# Block 1: a 28 x 28 BMP, as the block editor writes it, red with a white top left pixel.
perl -e '
  my $data = "";
  for my $y (reverse 0 .. 27) {
    for my $x (0 .. 27) { $data .= ($x == 0 && $y == 0) ? "\xff\xff\xff" : "\x00\x00\xf4" }
  }
  print "BM", pack("V3", 54 + length $data, 0, 54),
        pack("V3v2V6", 40, 28, 28, 1, 24, 0, length $data, 2835, 2835, 0, 0), $data;' > map/bloq001.gif
# Block 2: a PNG of a 14 x 28 sprite in mode 0, pen 2 with its first column masked.
perl -e '
  print "b\r\n14,28\r\n";
  for (1 .. 28) { print join(",", 16, (2) x 13), "\r\n" }
  print "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";' > block2.spt
"$convert" png block2.spt -o map/bloq002.gif
# Screen 3: blocks 1, 2, then 0 (no picture); cell 9 starts the second row with block 2.
printf 'mapa003  db 1,2,0,0,0,0,0,0,0,2,0\r\n' > map/map003.asm
perl -e '@c = ("-") x 180; $c[2] = 3; $c[21] = 3; $c[5] = 7; $c[6] = "x"; print join(",", @c), "\r\n"' \
    > map/esquema.asm

"$convert" png --thumbnails --screen 3 map -o screen.png
[ "$(png_at screen.png)" = "252 140" ] && ok "a screen is 9 x 5 blocks of 28" ||
    fail "screen size: $(png_at screen.png)"
expect_at screen.png ffffff 0,0
expect_at screen.png f40000 1,0 27,27
expect_at screen.png 00f4f4 30,0 55,27 2,28 27,55
expect_at screen.png 000000 28,0 29,27 56,0 0,56 251,139 # masked pixels and empty cells
"$convert" png --thumbnails --screen 3 --scale 2 map -o screen2.png
[ "$(png_at screen2.png)" = "504 280" ] && expect_at screen2.png ffffff 0,0 1,1 &&
    expect_at screen2.png f40000 2,0 ||
    fail "screen at scale 2: $(png_at screen2.png)"

"$convert" png --thumbnails --scheme map -o scheme.png
[ "$(png_at scheme.png)" = "5040 1260" ] && ok "the scheme is 20 x 9 screens" ||
    fail "scheme size: $(png_at scheme.png)"
expect_at scheme.png ffffff 504,0 252,140
expect_at scheme.png f40000 505,0 279,167
expect_at scheme.png clear 0,0 1260,0 1512,0 756,0 504,140 5039,1259

# ---- refusals: a message, the status, and nothing written

sprite="$TARVO_FIXTURES/export/png/sprite-mode0/sprite.spt"
printf 'old' > kept.png
refuse() { # WANT_STATUS MESSAGE ARGS...: refused with MESSAGE; kept.png and x.png untouched
    local want=$1 message=$2
    shift 2
    if run "$want" png "$@"; then
        grep -qF -- "$message" err && [ "$(cat kept.png)" = old ] && [ ! -e x.png ] &&
            ok "refused: $message" || fail "png $*: $(cat err)"
    fi
}
refuse 2 "no output given" "$sprite"
refuse 2 "the output must end in .png (or .gif" "$sprite" -o x.txt
[ ! -e x.txt ] || fail "a refused output was written"
for scale in 0 17 2.5 x; do
    refuse 2 "--scale must be a whole number 1 to 16" "$sprite" --scale "$scale" -o x.png
done
refuse 2 "--mode must be 0 or 1" "$sprite" --mode 2 -o x.png
refuse 2 "not both" --thumbnails --screen 3 --scheme map -o x.png
refuse 2 "--mode is for sprite files and banks" --thumbnails --scheme map --mode 1 -o x.png
refuse 2 "--screen must be a screen number 0 to 255" --thumbnails --screen 256 map -o x.png
refuse 2 "the input must be a sprite file (.spt) or a bank (.spb)" \
    "$TARVO_FIXTURES/encoding/worked-example/hex-mode0.sph" -o x.png
refuse 2 "no input given" -o x.png
refuse 1 "missing.spt" missing.spt -o x.png
printf '1\r\n1,2\r\n' > damaged.spb
refuse 1 "damaged.spb" damaged.spb -o kept.png
printf '1\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\nodd\r\n3,1\r\n1,1,1\r\n' > odd.spb
refuse 1 "entry 1 has an odd width" odd.spb -o kept.png
refuse 1 "map/map007.asm: is missing or cannot be read" --thumbnails --screen 7 map -o kept.png
mkdir empty
refuse 1 "empty/esquema.asm: is missing or cannot be read" --thumbnails --scheme empty -o kept.png
refuse 1 "is not a folder" --thumbnails --scheme "$sprite" -o kept.png
refuse 1 "more than 8192 x 8192" --thumbnails --scheme map --scale 2 -o kept.png
refuse 1 "nowhere/x.png" "$sprite" -o nowhere/x.png

# ---- the map folders the windows use: found through tarvo.cfg, or given one by one

# config VALUE_GIF VALUE_ASM: a tarvo.cfg of the eight folders, the two map ones set.
config() {
    printf 'sprite\r\n\r\nbanco\r\n\r\nasm\r\n\r\npaleta\r\n\r\nmapa_gif\r\n%s\r\nmapa_asm\r\n%s\r\nasic\r\n\r\nimagenes\r\n\r\n' "$1" "$2"
}
# Empty values: the windows' own mapa/gif/ and mapa/asm/ beside tarvo.cfg.
mkdir -p app/mapa/gif app/mapa/asm
config "" "" > app/tarvo.cfg
cp map/bloq001.gif map/bloq002.gif app/mapa/gif/
cp map/map003.asm map/esquema.asm app/mapa/asm/
run 0 png --thumbnails --screen 3 app -o app-screen.png && cmp -s app-screen.png screen.png &&
    ok "a folder with tarvo.cfg gives its default map folders" ||
    fail "the default map folders: $(cat err)"
run 0 png --thumbnails --scheme app -o app-scheme.png && cmp -s app-scheme.png scheme.png &&
    ok "the scheme through tarvo.cfg's default folders" || fail "scheme through tarvo.cfg: $(cat err)"
# Values that name folders elsewhere, as the windows use them.
mkdir -p cfg
config "$work/app/mapa/gif/" "$work/app/mapa/asm/" > cfg/tarvo.cfg
run 0 png --thumbnails --screen 3 cfg -o cfg-screen.png && cmp -s cfg-screen.png screen.png &&
    ok "tarvo.cfg's map folders are used" || fail "tarvo.cfg's values: $(cat err)"
# The two folders as options, FOLDER left out or overridden.
run 0 png --thumbnails --screen 3 --pictures app/mapa/gif --data app/mapa/asm -o opt-screen.png &&
    cmp -s opt-screen.png screen.png && ok "--pictures and --data without FOLDER" ||
    fail "--pictures and --data: $(cat err)"
run 0 png --thumbnails --scheme app/mapa/asm --pictures app/mapa/gif -o opt-scheme.png &&
    cmp -s opt-scheme.png scheme.png && ok "--pictures beside the data folder" ||
    fail "--pictures with FOLDER: $(cat err)"
# Missing pictures are named; the scheme's screen without a file is told.
run 0 png --thumbnails --screen 3 app -o warned.png &&
    grep -q "app/mapa/asm/map003.asm: warning: drawn without the block pictures .*app/mapa/gif/bloq000.gif" err &&
    ! grep -q "bloq001\|bloq002" err && ok "a screen's missing block pictures are named" ||
    fail "missing pictures: $(cat err)"
run 0 png --thumbnails --scheme app -o warned.png && grep -q "map007.asm: warning: the scheme's screen is missing" err &&
    ok "a scheme's screen without a file is named" || fail "scheme's missing screen: $(cat err)"
# Nothing to draw: the data without its pictures is refused and writes nothing.
for what in "--screen 3" "--scheme"; do
    # shellcheck disable=SC2086 # the option and its value are two words
    if run 1 png --thumbnails $what app/mapa/asm -o kept.png; then
        grep -q "no block picture found" err && grep -q -- "--pictures DIR" err &&
            [ "$(cat kept.png)" = old ] && ok "png --thumbnails $what with no block picture is refused" ||
            fail "png --thumbnails $what with no picture: $(cat err)"
    fi
done
refuse 2 "--pictures and --data are for --screen N or --scheme" "$sprite" --pictures map -o x.png
refuse 1 "nowhere: is not a folder" --thumbnails --screen 3 --pictures nowhere --data map -o x.png
[ ! -e nowhere ] || fail "a folder was made for a refused output"

finish
