#!/usr/bin/env bash
# A map's three collected files rebuilt from the shell: sprite files become sub-blocks with
# tarvo-convert subblock, blocks, screens and a scheme are written by hand, tarvo-convert
# collect-map gathers them, and pasmo assembles "subbloques.asm" and programs that include
# "bloques.asm" and "mapas.asm". The bytes must be the sprites' mode 0 bytes and the
# numbers of the blocks and screens, worked out here independently.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/sub_block_sprites.sh"
cd "$work"
mkdir asm

# The pen of row r, column c of sprite SEED: 0..16, 16 being the mask pen.
pen_rule='sub pen { my ($s, $r, $c) = @_; ($r * 5 + $c * 3 + $s * 7 + int($r / 4)) % 17 }'

# Sub-blocks 0 (16 rows), 1 (10 rows: the tenth repeated), 3 after a gap (20 rows: the
# first 16) and 255 (narrow); 2 and the rest stay missing.
make_sub_blocks "0:8:16 1:8:10 3:8:20 255:4:16" want-subbloques.bin
make_sprite 9 8 16 > s256.spt # a number the collection never reads
"$convert" subblock s256.spt -o asm/subb256.asm

# Blocks 0 and 2 (1 missing), a block whose first line is empty, one beyond 255.
printf 'bloq000  db 0,1,3,255\r\n' > asm/bloq000.asm
printf 'bloq002  db 3,3,1,0\r\n' > asm/bloq002.asm
printf '\r\nbloq004  db 9,9,9,9\r\n' > asm/bloq004.asm
printf 'bloq256  db 1,1,1,1\r\n' > asm/bloq256.asm

# Screens 0 (9 x 5) and 3 (3 x 2), a screen whose first line is empty, one beyond 255.
screen0=$(perl -e 'print join(",", map { ($_ * 7) % 3 == 0 ? 0 : 2 } 0 .. 44)')
printf 'mapa000  db %s\r\n' "$screen0" > asm/map000.asm
printf 'mapa003  db 1,2,3,0,0,255\r\n' > asm/map003.asm
printf '\r\nmapa004  db 4\r\n' > asm/map004.asm
printf 'mapa256  db 5\r\n' > asm/map256.asm

# The scheme: screen 3 at row 0, column 2, screen 0 at row 1, column 0. Not collected.
perl -e '@c = ("-") x 180; $c[2] = 3; $c[20] = 0; print join(",", @c), "\r\n"' > asm/esquema.asm
cp asm/esquema.asm esquema.first

"$convert" collect-map asm

# subbloques.asm: a comment naming each sub-block right before its 16 rows, none else.
grep '^;' asm/subbloques.asm | tr -d '\r' > comments
printf '; subb000\n; subb001\n; subb003\n; subb255\n' > want-comments
cmp -s comments want-comments && ok "subbloques.asm comments only the sub-blocks it holds" ||
    fail "subbloques.asm comments: $(tr '\n' ' ' < comments)"
[ "$(wc -l < asm/subbloques.asm)" -eq $((4 * 17)) ] || fail "subbloques.asm has 68 lines"
for n in 000 001 003 255; do
    first=$(grep -A1 "^; subb$n" asm/subbloques.asm | sed -n 2p)
    [ "$first" = "$(head -n1 "asm/subb$n.asm")" ] || fail "the rows after ; subb$n are not its own"
done
assembles_to "subbloques.asm assembles to the sub-blocks' mode 0 bytes" \
    asm/subbloques.asm subbloques.bin want-subbloques.bin

# bloques.asm and mapas.asm: a program finds the lines by their labels.
printf '\torg &4000\r\n\tinclude "asm/bloques.asm"\r\n\tdw bloq000, bloq002\r\n' > blocks.asm
printf '\x00\x01\x03\xff\x03\x03\x01\x00\x00\x40\x04\x40' > want-blocks.bin
assembles_to "a program including bloques.asm gets the blocks that exist at their labels" \
    blocks.asm blocks.bin want-blocks.bin

printf '\torg &4000\r\n\tinclude "asm/mapas.asm"\r\n\tdw mapa000, mapa003\r\n' > screens.asm
perl -e '@s = map { ($_ * 7) % 3 == 0 ? 0 : 2 } 0 .. 44;
         print pack("C*", @s, 1, 2, 3, 0, 0, 255), pack("v*", 0x4000, 0x4000 + 45)' > want-screens.bin
assembles_to "a program including mapas.asm gets the screens' blocks at their labels" \
    screens.asm screens.bin want-screens.bin
cmp -s asm/esquema.asm esquema.first && ok "the scheme file is left as it was" ||
    fail "collect-map changed esquema.asm"

# Collecting again gives the same files.
for f in mapas bloques subbloques; do cp "asm/$f.asm" "$f.first"; done
"$convert" collect-map asm/
cmp -s asm/mapas.asm mapas.first && cmp -s asm/bloques.asm bloques.first &&
    cmp -s asm/subbloques.asm subbloques.first &&
    ok "a second collection writes the same files" || fail "a second collection differs"

# A folder of no map files: three empty files.
mkdir empty
"$convert" collect-map empty
[ -f empty/mapas.asm ] && [ ! -s empty/mapas.asm ] && [ ! -s empty/bloques.asm ] &&
    [ -f empty/subbloques.asm ] && [ ! -s empty/subbloques.asm ] &&
    ok "a folder without map files gets three empty files" || fail "an empty folder: $(ls empty)"

# A file that cannot be written is told once, keeps what it was, and the others are written.
rm asm/mapas.asm asm/bloques.asm
mkdir asm/mapas.asm
printf 'old\r\n' > asm/subbloques.asm
status=0
"$convert" collect-map asm 2> err || status=$?
[ "$status" -eq 1 ] && [ "$(grep -c 'mapas.asm' err)" -eq 1 ] && [ -d asm/mapas.asm ] &&
    cmp -s asm/bloques.asm bloques.first && cmp -s asm/subbloques.asm subbloques.first &&
    ok "a file that cannot be written is named once and the others are still written" ||
    fail "a failing mapas.asm: status $status, $(cat err)"
status=0
"$convert" collect-map missing 2> err || status=$?
[ "$status" -eq 1 ] && grep -q "missing: is not a folder" err && [ ! -e missing ] &&
    ok "a folder that does not exist is refused and not made" ||
    fail "a missing folder: status $status, $(cat err)"

finish
