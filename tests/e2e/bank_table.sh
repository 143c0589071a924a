#!/usr/bin/env bash
# bank --table in every syntax that has addresses: built by the syntax's own tools, each
# word of sprite_table must be the address the tools gave the sprite's label, in the order
# the sprites are written (flipped copies included), and sprite_count their number. The
# assembler forms are read through pasmo's symbol file or sdldz80's map; C through a host
# program that compares each pointer with its array, and sdcc must build it too.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
for tool in sdasz80 sdldz80 sdcc gcc g++; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
bank="$TARVO_FIXTURES/bank/listing/bank.spb"
cd "$work"

# check_table WHAT SYMBOLS BIN SOURCE: SYMBOLS holds "NAME HEXADDRESS" lines; the sprites
# are the labels of SOURCE before the table, in their order there.
check_table() {
    perl -e '
        my ($what, $symbols, $bin, $source) = @ARGV;
        my %at;
        open my $s, "<", $symbols or die;
        while (<$s>) { $at{$1} = hex($2) if /^_?(\w+)\s+([0-9A-Fa-f]+)\s*$/ }
        open my $src, "<", $source or die;
        my @sprites;
        while (<$src>) {
            next unless /^_?(\w+):*\r?$/;
            last if $1 eq "sprite_table";
            push @sprites, $1;
        }
        open my $b, "<:raw", $bin or die;
        local $/;
        my @bytes = unpack("C*", <$b>);
        my @want = map { $at{$_} // die "$what: no address for $_\n" } @sprites;
        my $table = $at{sprite_table} // die "$what: no sprite_table\n";
        my @got = map { $bytes[$table + 2 * $_] | ($bytes[$table + 2 * $_ + 1] << 8) } 0 .. $#want;
        "@got" eq "@want" or die "$what: the table holds @got, the labels are at @want\n";
        my $count = $bytes[$at{sprite_count} // die "$what: no sprite_count\n"];
        $count == @sprites or die "$what: sprite_count is $count, not " . scalar(@sprites) . "\n";
        @sprites == 4 or die "$what: " . scalar(@sprites) . " sprites, not the 2 entries and their copies\n";
    ' "$@" 2> why && ok "$1" || fail "$(cat why)"
}

for syntax in tarvo pasmo rasm sjasmplus; do
    "$convert" bank "$bank" --with-flips h --table --syntax "$syntax" -o t.asm
    pasmo --bin t.asm t.bin t.sym > /dev/null
    # "name EQU 0000CH"
    sed -E 's/^(\w+)[[:space:]]+EQU[[:space:]]+0*([0-9A-Fa-f]+)H.*/\1 \2/' t.sym > symbols
    check_table "bank --table, $syntax" symbols t.bin t.asm
done

"$convert" bank "$bank" --with-flips h --table --syntax sdasz80 -o t.s
sdasz80 -o t.rel t.s && sdldz80 -n -m -w -i t.ihx t.rel > /dev/null
perl -ne 'print "$2 $1\n" if /^\s+([0-9A-F]{8})\s+(_\w+)/' t.map > symbols
ihx_bytes t.ihx 0 > t.bin
check_table "bank --table, sdasz80" symbols t.bin t.s

# C: the header declares the table and the count; every pointer is its array.
"$convert" bank "$bank" --with-flips h --table --syntax c -o t.c
if sdcc -mz80 -c t.c -o t.rel > sdcc.log 2>&1 && [ ! -s sdcc.log ]; then
    ok "bank --table, c: sdcc builds it"
else
    fail "bank --table, c: sdcc: $(cat sdcc.log)"
fi
{
    echo '#include "t.h"'
    echo '#include <stdio.h>'
    echo 'int main(void) {'
    echo '    const unsigned char* want[] = {'
    perl -ne 'print "        $1,\n" if /^extern const unsigned char (\w+)\[\d+\];/' t.h
    echo '    };'
    echo '    int bad = SPRITE_COUNT != (int)(sizeof want / sizeof want[0]) || SPRITE_COUNT != 4;'
    echo '    for (int i = 0; i < SPRITE_COUNT; ++i) bad |= sprite_table[i] != want[i];'
    echo '    return bad;'
    echo '}'
} > check.c
if gcc -std=c99 -pedantic -Wall -Wextra -Werror -o check check.c t.c > gcc.log 2>&1 && ./check; then
    ok "bank --table, c: each pointer is its array, and the count theirs"
else
    fail "bank --table, c: $(cat gcc.log)"
fi
finish
