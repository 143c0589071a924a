#!/usr/bin/env bash
# A map's data rebuilt from the shell: sprite files become sub-blocks with tarvo-convert
# subblock, two blocks are written by hand, tarvo-convert collect-blocks gathers them, and
# pasmo assembles "subbloques.asm" and a program that includes "bloques.asm". The bytes
# must be the sprites' mode 0 bytes in the collected order, worked out here independently
# from the pen indices of the sprite files.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/sub_block_sprites.sh"
cd "$work"
mkdir asm

# The pen of row r, column c of sprite SEED: 0..16, 16 being the mask pen.
pen_rule='sub pen { my ($s, $r, $c) = @_; ($r * 7 + $c * 3 + $s * 5 + int($c / 3)) % 17 }'

# Sub-blocks: 16 rows (collected whole), 10 rows (the tenth repeated), 20 rows (the first
# 16 only), a narrow one, and the last number read; the rest stay missing.
make_sub_blocks "0:8:16 1:8:10 2:8:20 5:4:16 255:8:16" want-subbloques.bin
# A number the collection never reads: its bytes must not appear.
make_sprite 9 8 16 > s256.spt
"$convert" subblock s256.spt -o asm/subb256.asm

printf 'bloq000  db 0,2,1,3\r\n' > asm/bloq000.asm
printf 'bloq002  db 255,5,1,0\r\n' > asm/bloq002.asm

"$convert" collect-blocks asm
[ "$(wc -l < asm/bloques.asm)" -eq 256 ] || fail "bloques.asm has 256 lines"
[ "$(wc -l < asm/subbloques.asm)" -eq 4352 ] || fail "subbloques.asm has 4352 lines"

assembles_to "subbloques.asm assembles to the sub-blocks' mode 0 bytes" \
    asm/subbloques.asm subbloques.bin want-subbloques.bin

# A program that includes the blocks and finds them by their labels.
printf '\torg &4000\r\n\tinclude "asm/bloques.asm"\r\n\tdw bloq000, bloq002\r\n' > program.asm
printf '\x00\x02\x01\x03\xff\x05\x01\x00\x00\x40\x04\x40' > want-program.bin
assembles_to "a program including bloques.asm gets the blocks' numbers at their labels" \
    program.asm program.bin want-program.bin

# Collecting again gives the same files.
cp asm/bloques.asm bloques.first
cp asm/subbloques.asm subbloques.first
"$convert" collect-blocks asm/
cmp -s asm/bloques.asm bloques.first && cmp -s asm/subbloques.asm subbloques.first &&
    ok "a second collection writes the same files" || fail "a second collection differs"

# Refusals write nothing and keep what was there.
printf 'E\r\n0,3\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > empty.spt
printf 'old\r\n' > asm/subb007.asm
status=0
"$convert" subblock empty.spt -o asm/subb007.asm 2> err || status=$?
[ "$status" -eq 1 ] && grep -q "width 0" err && [ "$(cat asm/subb007.asm)" = $'old\r' ] &&
    ok "a sprite of width 0 is refused and the old file kept" ||
    fail "a sprite of width 0: status $status, $(cat err)"
status=0
"$convert" collect-blocks missing 2> err || status=$?
[ "$status" -eq 1 ] && grep -q "missing: is not a folder" err && [ ! -e missing ] &&
    ok "a folder that does not exist is refused and not made" ||
    fail "a missing folder: status $status, $(cat err)"

finish
