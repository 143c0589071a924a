#!/usr/bin/env bash
# tarvo-convert tiled, judged by Tiled itself: map folders of several screen sizes,
# blocks 0 and 255, blocks of unequal sub-blocks and empty places, exported; each
# screen's map drawn by tmxrasterizer equals png --screen N pixel for pixel, the scheme's
# map equals png --scheme with every screen at its place, and Tiled's own command line
# reads every map without a word. Export then import gives back every screen file and
# the scheme byte for byte; hand-written maps in each layer encoding import to their
# golden folders; every refusal writes nothing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/support/assemble.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
for tool in tmxrasterizer tiled python3; do
    command -v "$tool" > /dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen
# Without a runtime folder of its own Qt says so on every start, which would hide a
# warning about the map.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work"
compare() { python3 "$here/support/png_compare.py" "$@"; }

# run WANT_STATUS ARGS...: tarvo-convert with its stderr kept in err.
run() {
    local want=$1 got=0
    shift
    "$convert" "$@" > out 2> err || got=$?
    [ "$got" = "$want" ] || { fail "tarvo-convert $* exited $got, not $want: $(cat err)"; return 1; }
}

# make_folder DIR W H: sub-blocks 0..4 of 8 x 16 pixels (4 bytes a row) and 5 of 4 x 8
# (2 bytes, 8 lines, which the collection repeats to 16); blocks 0, 1 and 255 of the
# large ones, 7 of sub-block 5 alone (smaller than a tile), 9 with a quarter whose
# sub-block is missing; screens 0, 3 and 255 of W x H.
make_folder() {
    mkdir -p "$1"
    perl -e '
      my ($dir, $w, $h) = @ARGV;
      sub put { open my $f, ">", "$dir/$_[0]" or die; print $f $_[1]; close $f }
      for my $s (0 .. 5) {
          my ($bytes, $rows) = $s == 5 ? (2, 8) : (4, 16);
          put(sprintf("subb%03d.asm", $s), join("", map { my $r = $_;
              "db " . join(",", map { sprintf("&%02X", ($s * 37 + $r * 11 + $_ * 53) & 255) } 0 .. $bytes - 1) . "\r\n" } 0 .. $rows - 1));
      }
      my %blocks = (0 => [0, 1, 2, 3], 1 => [1, 1, 2, 2], 255 => [4, 3, 2, 1], 7 => [5, 5, 5, 5],
                    9 => [0, 0, 0, 77]);
      put(sprintf("bloq%03d.asm", $_), sprintf("bloq%03d  db %s\r\n", $_, join(",", @{$blocks{$_}})))
          for keys %blocks;
      my @use = (0, 1, 255, 7, 9);
      for my $n (0, 3, 255) {
          my @cells = map { $use[($_ * 7 + $n) % 5] } 0 .. $w * $h - 1;
          put(sprintf("map%03d.asm", $n), sprintf("mapa%03d  db %s\r\n", $n, join(",", @cells)));
      }
      my @c = ("-") x 180;
      @c[0, 1, 40, 179, 100] = (0, 3, 3, 255, 12); # 12 has no file: its place stays empty
      put("esquema.asm", join(",", @c) . "\r\n");
    ' "$@"
}

# check_folder NAME FOLDER PNG_OPTIONS...: the export of FOLDER to NAME/mapa.tmx, drawn.
check_folder() {
    local name=$1 folder=$2
    shift 2
    if ! run 0 tiled "$folder" -o "$name/mapa.tmx" "$@"; then return; fi
    grep -q "wrote 6 files into $name" err || fail "$name: the files written are not told: $(cat err)"
    for n in 000 003 255; do
        tmxrasterizer "$name/pant$n.tmx" "$name-r$n.png"
        "$convert" png --screen "$((10#$n))" "$folder" "$@" -o "$name-p$n.png" 2> /dev/null
        compare "$name-r$n.png" "$name-p$n.png" && ok "$name: Tiled draws screen $n as png --screen does" ||
            fail "$name: screen $n differs"
    done
    tmxrasterizer --hide-layer Pantallas "$name/mapa.tmx" "$name-rs.png"
    "$convert" png --scheme "$folder" "$@" -o "$name-ps.png" 2> /dev/null
    compare "$name-rs.png" "$name-ps.png" && ok "$name: Tiled draws the scheme as png --scheme does" ||
        fail "$name: the scheme differs"
    # Each screen at its place: 0 at place 0, 3 at places 1 and 40, 255 at place 179.
    local w h
    read -r w h < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(*struct.unpack('>II', d[16:24]))" "$name-p000.png")
    compare "$name-rs.png" "$name-p000.png" 0,0 "$name-p003.png" "$w,0" "$name-p003.png" "0,$((2 * h))" \
        "$name-p255.png" "$((19 * w)),$((8 * h))" &&
        ok "$name: screens 0, 3 (twice) and 255 stand at their places of the scheme" ||
        fail "$name: a screen is not at its place of the scheme"
    for map in "$name"/*.tmx; do
        if tiled --export-map json "$map" "$map.json" 2> tiled.err && [ ! -s tiled.err ]; then
            ok "$name: Tiled reads $(basename "$map") without a warning"
        else
            fail "$name: Tiled on $(basename "$map"): $(cat tiled.err)"
        fi
    done
}

# ---- the command's help and its usage errors

run 0 tiled --help && grep -q '^usage: tarvo-convert tiled' out && ok "tiled --help" || fail "tiled --help"
run 0 --help && grep -q '^  tarvo-convert tiled ' out && ok "the overview lists tiled" ||
    fail "the overview lacks tiled"
usage() { # MESSAGE ARGS...: a usage error naming MESSAGE, nothing written
    local message=$1
    shift
    if run 2 tiled "$@"; then
        grep -qF -- "$message" err && [ ! -e u ] && ok "usage: $message" || fail "tiled $*: $(cat err)"
    fi
}
mkdir empty
usage "no output given (-o OUT.tmx)" empty
usage "the output must be a Tiled map, OUT.tmx" empty -o u/x.png
usage "--screen is for --import" empty --screen 1 -o u/x.tmx
usage "--size must be WxH" empty --size 9 -o u/x.tmx
usage "--palette is for the export" --import x.tmx --palette p.pal -o u
usage "give --screen N or --scheme, not both" --import x.tmx --screen 1 --scheme -o u
usage "--screen must be a screen number 0 to 255" --import x.tmx --screen 256 -o u
usage "and no FOLDER" empty --import x.tmx -o u

# ---- two map folders: 9 x 5 screens given by a folder, 4 x 3 through tarvo.cfg

make_folder nine 9 5
check_folder nine-out nine
mkdir -p app/mapa/asm
printf 'sprite\r\n\r\nbanco\r\n\r\nasm\r\n\r\npaleta\r\n\r\nmapa_gif\r\n\r\nmapa_asm\r\n\r\nasic\r\n\r\nimagenes\r\n\r\n' > app/tarvo.cfg
make_folder app/mapa/asm 4 3
check_folder four-out app --size 4x3

# The tiles are as large as the largest block: 32 x 32, so block 7 (16 x 32) leaves the
# right half of its tile empty; and the empty places of the scheme are no tile.
grep -q 'tilewidth="32" tileheight="32" tilecount="256" columns="16"' nine-out/mapa.tsx &&
    ok "the tileset's tiles are the largest block's size" || fail "tile size: $(head -3 nine-out/mapa.tsx)"
grep -q '<property name="pantalla" type="int" value="255"/>' nine-out/pant255.tmx &&
    grep -c '<property name="pantalla" type="int" value="3"/>' nine-out/mapa.tmx | grep -qx 2 &&
    ok "screen numbers are kept as map and object properties" || fail "screen number properties"

# A palette's inks: every pixel drawn in bright red, the only ink.
printf '6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6\r\n' > red.pal
run 0 tiled nine -o red/mapa.tmx --palette red.pal
tmxrasterizer red/pant000.tmx red.png
[ "$(compare --colours red.png | tr '\n' ' ')" = "00000000 f40000ff " ] &&
    ok "--palette draws the pens in its inks" || fail "--palette colours: $(compare --colours red.png)"

# ---- round trip: export, then import, gives back every file byte for byte

roundtrip() { # NAME FOLDER_OF_DATA EXPORT [IMPORT_OPTIONS...]
    local name=$1 data=$2 export=$3
    shift 3
    if run 0 tiled --import "$export/mapa.tmx" -o "$name-back" "$@"; then
        local same=1
        for f in "$data"/map*.asm "$data/esquema.asm"; do
            cmp -s "$f" "$name-back/$(basename "$f")" || { same=0; fail "$name: $(basename "$f") differs"; }
        done
        [ "$(ls "$name-back" | wc -l)" = 4 ] || { same=0; fail "$name: $(ls "$name-back")"; }
        [ $same = 1 ] && ok "$name: the scheme's map gives back the screen files and esquema.asm"
    fi
    for n in 000 003 255; do
        run 0 tiled --import "$export/pant$n.tmx" -o "$name-one" "$@" &&
            cmp -s "$data/map$n.asm" "$name-one/map$n.asm" &&
            ok "$name: pant$n.tmx gives back map$n.asm" || fail "$name: pant$n.tmx"
    done
}
roundtrip nine nine nine-out
roundtrip four app/mapa/asm four-out

# ---- hand-written maps to their golden folders

for case in "$TARVO_FIXTURES"/tiled/import/*/; do
    name=$(basename "$case")
    # shellcheck disable=SC2046 # the options are words on purpose
    if run 0 tiled --import "$case/map.tmx" -o "golden-$name" $(cat "$case/options"); then
        diff -r "golden-$name" "$case/expected" > /dev/null && ok "golden $name" ||
            fail "golden $name: $(diff -r "golden-$name" "$case/expected" | head -5)"
    fi
done

# ---- refusals: the message names the cell or the element, and nothing is written

cp "$TARVO_FIXTURES/tiled/import/bloques.tsx" .
tmx() { # ATTRIBUTES DATA [TILESETS]: a 3 x 2 map
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" %s tilewidth="32" tileheight="32">\n%s <layer id="1" name="Bloques" width="3" height="2">\n  %s\n </layer>\n</map>\n' \
        "$1" "${3:- <tileset firstgid=\"1\" source=\"bloques.tsx\"/>
}" "$2" > bad.tmx
}
csv() { printf '<data encoding="csv">%s</data>' "$1"; }
mkdir kept
printf 'old' > kept/map001.asm
refuse() { # MESSAGE ARGS...: refused, kept/ as it was, no new folder
    local message=$1
    shift
    if run 1 tiled --import bad.tmx "$@"; then
        grep -qF -- "$message" err && [ "$(ls kept)" = map001.asm ] &&
            [ "$(cat kept/map001.asm)" = old ] && [ ! -e fresh ] &&
            ok "refused: $message" || fail "refused without \"$message\": $(cat err)"
    fi
}
tmx 'width="3" height="2"' "$(csv '1,2147483650,1,1,1,1')"
refuse 'cell (1, 0) of the layer "Bloques" is flipped or rotated' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,1,1610612737')"
refuse 'cell (2, 1) of the layer "Bloques" is flipped or rotated' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,258,1')"
refuse 'cell (1, 1) of the layer "Bloques" holds tile 257: blocks go from 0 to 255' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,1,300')" ' <tileset firstgid="1" source="bloques.tsx"/>
 <tileset firstgid="257" name="otro" tilewidth="32" tileheight="32" tilecount="64" columns="8"/>
'
refuse 'cell (2, 1) of the layer "Bloques" holds a tile of the tileset otro' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,0,1')"
refuse 'cell (1, 1) of the layer "Bloques" has no tile' --screen 1 -o kept
tmx 'width="3" height="2" infinite="1"' "$(csv '1,1,1,1,1,1')"
refuse 'is infinite' --screen 1 -o kept
tmx 'width="3" height="2"' '<data encoding="base64" compression="zstd">KLUv/QBYAAA=</data>'
refuse 'zstd layers are not read' --screen 1 -o kept
tmx 'width="3" height="2"' '<data encoding="base64" compression="zlib">eJxjZGBgYARiAAAUAAM=</data>'
refuse 'holds 2 tiles, fewer than its 3 x 2 = 6' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,1')"
refuse 'holds 5 tiles, fewer than its 3 x 2 = 6' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,1,1,1')"
refuse 'holds more tiles than its layer' --screen 1 -o kept
tmx 'width="3" height="2"' '<data encoding="csv">1,1,1</layer>'
refuse 'damaged XML at line' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,1,1')" ' <tileset firstgid="1" source="nada.tsx"/>
'
refuse 'its tileset nada.tsx is missing' --screen 1 -o kept
tmx 'width="3" height="2"' "$(csv '1,1,1,1,1,1')" ' <tileset firstgid="1" name="ajeno" tilewidth="32" tileheight="32"/>
'
refuse 'none of TARVO'"'"'s' --screen 1 -o kept
tmx 'width="100000" height="2"' "$(csv '1')"
refuse 'width=100000 is beyond 1 to 4096' --screen 1 -o kept
tmx 'width="4096" height="4096"' "$(csv '1')"
refuse 'is 4096 x 4096 tiles, more than 1048576' --screen 1 -o kept
tmx 'width="3" height="2" orientation="isometric"' "$(csv '1,1,1,1,1,1')"
sed -i 's/orientation="orthogonal" //' bad.tmx
refuse 'is isometric, not orthogonal' --screen 1 -o kept
perl -e 'print "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"18\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"1\" source=\"bloques.tsx\"/>\n <layer id=\"1\" name=\"Bloques\" width=\"18\" height=\"1\"><data encoding=\"csv\">", join(",", (1) x 18), "</data></layer>\n</map>\n"' > bad.tmx
refuse 'a screen of 18 x 1 blocks does not fit the mapper' --screen 1 -o kept
refuse 'no whole number of 4 x 4 screens' --scheme --size 4x4 -o fresh
refuse 'not 20 x 9 screens: give the screens'"'"' size' --scheme -o fresh
refuse 'neither which screen it is nor that it is a scheme' -o kept
# A scheme whose objects leave a place with tiles unnumbered, or number one screen twice
# with other blocks: refused as a whole, nothing of it written.
sed 's/value="200"/value="3"/; s|\.\./bloques|bloques|' "$TARVO_FIXTURES/tiled/import/scheme-objects/map.tmx" > bad.tmx
refuse 'screen 3 stands at the screen place (0, 0) and at the screen place (1, 0) with other blocks' -o fresh
perl -0pe 's/<object id="2".*?<\/object>\n//s; s|\.\./bloques|bloques|' "$TARVO_FIXTURES/tiled/import/scheme-objects/map.tmx" > bad.tmx
refuse 'the screen place (1, 0) holds tiles but no screen number' -o fresh

# The export: a screen file of another number of values, a value that is no block, a
# folder of other files; each refused with the earlier export left as it was.
make_folder wrong 9 5
printf 'mapa003  db 1,2,3\r\n' > wrong/map003.asm
export_refused() { # WANT MESSAGE ARGS...
    local want=$1 message=$2
    shift 2
    if run "$want" tiled "$@"; then
        grep -qF -- "$message" err && cmp -s nine-out/mapa.tmx nine-again/mapa.tmx &&
            ok "export refused: $message" || fail "export without \"$message\": $(cat err)"
    fi
}
run 0 tiled nine -o nine-again/mapa.tmx
export_refused 1 "wrong/map003.asm: holds 3 values, not the 45 of a 9 x 5 screen" wrong -o nine-again/mapa.tmx
perl -e 'print "mapa003  db 1,2,3,300,", join(",", (0) x 41), "\r\n"' > wrong/map003.asm
export_refused 1 "wrong/map003.asm: value 4 «300» is no block number 0 to 255" wrong -o nine-again/mapa.tmx
touch nine-again/notas.txt
export_refused 1 "holds other files (notas.txt)" nine -o nine-again/mapa.tmx
rm nine-again/notas.txt
export_refused 2 "does not fit the mapper" nine --size 18x1 -o nine-again/mapa.tmx
mkdir noblocks && cp nine/map*.asm nine/esquema.asm noblocks/
cp -r nine beside
(cd beside && run 1 tiled . -o mapa.tmx && grep -q "a folder of their own" err && [ ! -e mapa.tmx ]) &&
    ok "an export beside its data is refused: it writes a folder of its own" ||
    fail "export into .: $(cat beside/err 2> /dev/null)"
export_refused 1 "no block drawn" noblocks -o nine-again/mapa.tmx
# An earlier export is replaced whole; a hidden folder a killed run left goes.
mkdir .tarvo-folder-nine-again-AbC123 && touch .tarvo-folder-nine-again-AbC123/pant000.tmx
run 0 tiled nine -o nine-again/mapa.tmx --palette red.pal &&
    grep -q "in place of the earlier ones" err && ! cmp -s nine-again/mapa.png nine-out/mapa.png &&
    [ ! -e .tarvo-folder-nine-again-AbC123 ] &&
    ok "an earlier export is replaced whole, and a killed run's leftovers go" ||
    fail "re-export: $(cat err)"

finish
