#!/usr/bin/env bash
# C that links: a --syntax c export to NAME.c comes with NAME.h, which declares what NAME.c
# defines, so two .c files of a program may both include it. Built with sdcc -mz80 and
# linked with sdldz80, and with the host's gcc into a program that prints what it got.
# A C output NAME.h alone is refused; the pair is written both or neither.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
for tool in sdcc sdldz80 gcc; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
cd "$work"

printf 'Nave\r\n6,2\r\n1,2,3,0,3,1\r\n0,0,1,1,2,2\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > nave.spt
printf '1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > inks.pal
bank="$TARVO_FIXTURES/bank/listing/bank.spb"

# Two parts of a program that both include the header and read the array it declares.
# USE is an expression over the data, the same in both.
program() { # HEADER ARRAY TYPE USE
    cat > main.c <<C
#include "$1"
unsigned $3 other(void);
unsigned $3 first(void) { return $4; }
C
    cat > other.c <<C
#include "$1"
unsigned $3 other(void) { return $4; }
C
    cat > host.c <<C
#include <stdio.h>
unsigned $3 first(void);
unsigned $3 other(void);
int main(void) { printf("%u %u\n", (unsigned)first(), (unsigned)other()); return 0; }
C
}

links() { # WHAT SOURCE WANT
    local what=$1 source=$2 want=$3 got
    rm -f ./*.rel out.ihx prog
    if ! { sdcc -mz80 -c main.c -o main.rel && sdcc -mz80 -c other.c -o other.rel &&
        sdcc -mz80 -c "$source" -o data.rel &&
        sdldz80 -n -i out.ihx main.rel other.rel data.rel; } > sdcc.log 2>&1; then
        fail "$what: sdcc and sdldz80: $(head -c 600 sdcc.log)"
        return
    fi
    if grep -qi "multiple definition\|undefined" sdcc.log; then
        fail "$what: sdldz80 said: $(head -c 600 sdcc.log)"
        return
    fi
    if ! gcc -std=c99 -Wall -Wextra -o prog main.c other.c host.c "$source" > gcc.log 2>&1; then
        fail "$what: gcc: $(head -c 600 gcc.log)"
        return
    fi
    got=$(./prog)
    [ "$got" = "$want $want" ] && ok "$what links from two .c files" ||
        fail "$what: the program read $got, not $want twice"
}

# The listing in mode 1: 2 bytes a row, the last one whole ($C8: pens 3 and 1, then two
# transparent pixels), so NAVE_W is 2 and nave[1] is $C8.
"$convert" listing nave.spt --mode 1 --syntax c -o nave.c
[ -f nave.h ] || fail "listing: no nave.h beside nave.c"
grep -q '#include "nave.h"' nave.c || fail "nave.c does not include its header"
if grep -q '^#define' nave.c; then fail "nave.c defines the sizes again"; fi
program nave.h nave char "nave[NAVE_W - 1] + NAVE_W * NAVE_H"
links "listing" nave.c $((0xC8 + 2 * 2))

"$convert" hex nave.spt --syntax c -o filas.c
# Mode 0: the last byte, pens 2 and 2, is $0C.
program filas.h filas char "filas[FILAS_W * FILAS_H - 1]"
links "hex rows" filas.c $((0x0C))

# Pens 1 and 2: $84.
"$convert" subblock nave.spt --syntax c -o tile.c
program tile.h tile char "tile[0]"
links "sub-block" tile.c $((0x84))

"$convert" bank "$bank" --syntax c -o banco.c
# Its first entry starts $80 and is 2 rows high.
program banco.h sprite_01_nave char "sprite_01_nave[0] + SPRITE_01_NAVE_H"
links "bank" banco.c $((0x80 + 2))

"$convert" palette inks.pal --syntax c -o paleta.c
program paleta.h paleta char "paleta[1]"
links "palette" paleta.c 24

"$convert" asic-palette "$TARVO_FIXTURES/asic/hand_made.pal" --syntax c -o plus.c 2>/dev/null
program plus.h plus short "plus[0]"
want=$(sed -n 's/^    0x\([0-9A-F]*\),.*/\1/p' plus.c | head -n 1)
links "ASIC palette" plus.c $((0x$want))

# A picture 4 x 1 keeps its shape in mode 0 as 2 wide pixels, one byte: the header's
# defines say 1 x 1.
printf 'P3\n4 1\n255\n255 255 0  255 255 0  0 255 255  0 255 255\n' > cuadro.ppm
"$convert" import cuadro.ppm --syntax c -o cuadro.c
program cuadro.h cuadro char "CUADRO_W * CUADRO_H"
links "import" cuadro.c 1
rm -f cuadro.c cuadro.h cuadro.pal
"$convert" import cuadro.ppm --syntax c --palette-out cuadro.pal -o cuadro.c
[ -f cuadro.pal ] || fail "import --palette-out: no palette beside the C pair"
links "import with its palette" cuadro.c 1
status=0
"$convert" import cuadro.ppm --syntax c -o cuadro2.h 2> err || status=$?
[ "$status" -eq 2 ] && [ ! -e cuadro2.h ] && grep -q "give -o cuadro2.c" err &&
    ok "import: a C header alone is refused" || fail "import -o cuadro2.h: status $status"

# The same data written without the header, as the c form was before, does not link.
"$convert" listing nave.spt --mode 1 --syntax c -o - > whole.inc
program whole.inc nave char "nave[0]"
if sdcc -mz80 -c main.c -o main.rel > /dev/null 2>&1 && sdcc -mz80 -c other.c -o other.rel \
    > /dev/null 2>&1 && ! sdldz80 -n -i out.ihx main.rel other.rel > link.log 2>&1 ||
    grep -qi "multiple definition" link.log; then
    ok "a c file included twice is defined twice: the header is what links"
else
    fail "the whole c form included from two files linked: $(head -c 300 link.log)"
fi

# -o NAME.h is refused before anything is read or written.
rm -f x.h x.c
status=0
"$convert" listing nave.spt --syntax c -o x.h > out 2> err || status=$?
if [ "$status" -eq 2 ] && [ ! -e x.h ] && [ ! -e x.c ] && grep -q "give -o x.c" err; then
    ok "a C header alone is refused, pointing to .c"
else
    fail "-o x.h: status $status, $(head -n 1 err)"
fi
# In every syntax but c, a .h is just a name.
"$convert" listing nave.spt --syntax pasmo -o x.h && [ -f x.h ] && ok "-o x.h in pasmo is a file" ||
    fail "-o x.h in pasmo"

# Both or neither: one of the two cannot be written (a folder stands there), and the other
# keeps its old content.
both_or_neither() { # BLOCKED KEPT WHAT
    rm -rf par.c par.h
    printf 'old\r\n' > "$2"
    mkdir "$1"
    status=0
    "$convert" listing nave.spt --syntax c -o par.c 2> err || status=$?
    if [ "$status" -eq 1 ] && [ "$(cat "$2")" = $'old\r' ]; then
        ok "$3"
    else
        fail "$1 a folder: status $status, $2 $(head -c 40 "$2")"
    fi
}
both_or_neither par.c par.h "a source that cannot be written leaves its header as it was"
both_or_neither par.h par.c "a header that cannot be written leaves the source as it was"

finish
