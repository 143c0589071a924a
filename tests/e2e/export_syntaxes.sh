#!/usr/bin/env bash
# Every export of tarvo-convert in every syntax, built by that syntax's own tools: pasmo
# for tarvo and pasmo (and for the rasm and sjasmplus forms, which pasmo reads too),
# sdasz80 and sdldz80 for sdasz80, sdcc -mz80 and sdldz80 for c, and the host's gcc and
# g++ for c as well. Each must build with no message at all and give the encoder's
# bytes: those pasmo makes of the tarvo form, which listing_assembles.sh and the golden
# files tie to bytes worked out independently. C keeps a sprite's size in its defines,
# so its arrays are those bytes without the size bytes, and the defines are the rest.
# Then a bad --syntax or --label on every command: exit 2, nothing written.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/sub_block_sprites.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
for tool in sdasz80 sdldz80 sdcc gcc g++; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
cd "$work"

# Runs a tool; any message it prints counts as a failure, as a warning would.
quiet() { # WHAT COMMAND...
    local what=$1
    shift
    if ! "$@" > tool.log 2>&1; then
        fail "$what: $1 failed: $(head -c 600 tool.log)"
        return 1
    fi
    if [ -s tool.log ]; then
        fail "$what: $1 said: $(head -c 600 tool.log)"
        return 1
    fi
}

# The bytes of an Intel HEX file, from its lowest address to its highest. The linker
# writes none for a program of no byte.
ihx_bytes() { # IHX BIN
    [ -e "$1" ] || { : > "$2"; return 0; }
    perl -e '
        my %mem;
        while (<>) {
            next unless /^:([0-9A-F]{2})([0-9A-F]{4})([0-9A-F]{2})([0-9A-F]*)/i;
            next unless hex($3) == 0;
            my ($n, $at) = (hex($1), hex($2));
            $mem{$at + $_} = hex(substr($4, 2 * $_, 2)) for 0 .. $n - 1;
        }
        my @at = sort { $a <=> $b } keys %mem;
        print pack("C*", map { $mem{$_} } $at[0] .. $at[-1]) if @at;
    ' "$1" > "$2"
}

# A host program that prints what a C export holds, piece by piece: the size defines
# (LABEL_W, LABEL_H as bytes) where it has them, then the array; and the arrays alone.
# The defines of a .c file stand in the header beside it, which it includes.
c_program() { # C_FILE CPP_FILE
    perl -e '
        my ($c) = @ARGV;
        (my $h = $c) =~ s/\.c$/.h/;
        print "#include \"$c\"\n#include <cstdio>\n";
        print "int main(int, char** argv) {\n";
        print "  std::FILE* whole = std::fopen(argv[1], \"wb\");\n";
        print "  std::FILE* arrays = std::fopen(argv[2], \"wb\");\n";
        # The header declares the arrays in the order the pieces come, each after its defines.
        my $from = -e $h ? $h : $c;
        my $array = $from eq $h ? qr/^extern const unsigned (?:char|short) (\w+)\[\d+\];/
                                : qr/^const unsigned (?:char|short) (\w+)\[/;
        open my $in, "<", $from or die;
        while (<$in>) {
            if (/^#define (\w+)_W /) {
                print "  std::fputc($1_W, whole); std::fputc($1_H, whole);\n";
            } elsif ($_ =~ $array) {
                print "  std::fwrite($1, 1, sizeof $1, whole);\n";
                print "  std::fwrite($1, 1, sizeof $1, arrays);\n";
            }
        }
        print "  return std::fclose(whole) | std::fclose(arrays);\n}\n";
    ' "$1" > "$2"
}

# The bytes of FILE in SYNTAX, built by its tools, into BIN; for c, the whole (sizes and
# arrays, by the host compiler) into BIN and the arrays alone into BIN.arrays.
build() { # WHAT SYNTAX FILE BIN
    local what=$1 syntax=$2 file=$3 bin=$4
    rm -f out.rel out.ihx
    case "$syntax" in
    tarvo | pasmo | rasm | sjasmplus)
        quiet "$what" pasmo --bin "$file" "$bin"
        ;;
    sdasz80)
        quiet "$what" sdasz80 -o out.rel "$file" &&
            quiet "$what" sdldz80 -n -i out.ihx out.rel && ihx_bytes out.ihx "$bin"
        ;;
    c)
        quiet "$what" sdcc -mz80 -c "$file" -o out.rel &&
            quiet "$what" sdldz80 -n -i out.ihx out.rel && ihx_bytes out.ihx sdcc.bin || return 1
        quiet "$what" gcc -std=c99 -pedantic -Wall -Wextra -fsyntax-only "$file" || return 1
        c_program "$file" prog.cpp
        quiet "$what" g++ -std=c++17 -pedantic -Wall -Wextra -o prog prog.cpp &&
            quiet "$what" ./prog "$bin" "$bin.arrays" || return 1
        cmp -s sdcc.bin "$bin.arrays" || fail "$what: sdcc and the host compiler disagree"
        ;;
    bin)
        cp "$file" "$bin"
        ;;
    esac
}

extension() { # SYNTAX
    case "$1" in
    sdasz80) echo s ;;
    c) echo c ;;
    bin) echo bin ;;
    *) echo asm ;;
    esac
}

# What a sprite export's C arrays must hold: the reference without each piece's size
# bytes (SIZED=1: every piece starts with its byte count and row count, MASK=1: two bytes
# a pixel byte; SIZED=0 or 2: the reference itself).
without_sizes() { # REF SIZED MASK OUT
    perl -e '
        my ($ref, $sized, $mask) = @ARGV;
        open my $in, "<:raw", $ref or die;
        local $/;
        my @b = unpack("C*", <$in> // "");
        my @out;
        if ($sized != 1) { @out = @b } else {
            while (@b) {
                my ($w, $h) = splice(@b, 0, 2);
                push @out, splice(@b, 0, $w * $h * ($mask ? 2 : 1));
            }
        }
        print pack("C*", @out);
    ' "$1" "$2" "$3" > "$4"
}

# One export in every syntax. MAKE SYNTAX OUT writes it; SIZED and MASK tell how C differs
# from the reference: SIZED=1, each piece's size bytes are its defines; SIZED=2, the
# export has no size bytes but C has the defines of its one piece, which must fit its
# array; MASK=1, two bytes a pixel byte.
check_export() { # WHAT MAKE SIZED MASK
    local what=$1 make=$2 sized=$3 mask=$4 syntax out
    "$make" tarvo ref.asm
    build "$what, tarvo" tarvo ref.asm ref.bin || return 0
    without_sizes ref.bin "$sized" "$mask" ref.arrays
    for syntax in pasmo rasm sjasmplus sdasz80 c bin; do
        out="out.$(extension "$syntax")"
        rm -f "$out" out.h got.bin got.bin.arrays
        "$make" "$syntax" "$out"
        build "$what, $syntax" "$syntax" "$out" got.bin || continue
        if [ "$syntax" = c ] && [ "$sized" = 2 ]; then
            # The defines, then the rows: W x H bytes.
            perl -e 'local $/; my @b = unpack("C*", <STDIN>); my ($w, $h) = splice(@b, 0, 2);
                     exit(@b == $w * $h ? 0 : 1)' < got.bin ||
                fail "$what, c: the defines do not fit the array"
            tail -c +3 got.bin > got.rows
            mv got.rows got.bin
        fi
        if cmp -s got.bin ref.bin; then
            ok "$what, $syntax"
        else
            fail "$what, $syntax: the bytes differ from the tarvo form's"
        fi
        if [ "$syntax" = c ] && ! cmp -s got.bin.arrays ref.arrays; then
            fail "$what, c: the arrays are not the rows"
        fi
    done
}

# A sprite file of width W and height H whose pens run through 0..16 (16 is the mask).
sprite_file() { # W H FILE
    perl -e '
        my ($w, $h) = @ARGV;
        print "Prueba\r\n$w,$h\r\n";
        for my $r (0 .. ($w > 0 ? $h - 1 : -1)) {
            print join(",", map { ($r * 5 + $_ * 3 + int($_ / 4)) % 17 } 0 .. $w - 1), "\r\n";
        }
        print "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    ' "$1" "$2" > "$3"
}

# The sprite exports, in both modes, with and without masks.
for size in "10 5" "70 40" "0 2"; do
    read -r w h <<<"$size"
    sprite_file "$w" "$h" "s$w.spt"
    sprite="s$w.spt"
    for mode in 0 1; do
        for mask in 0 1; do
            flag=()
            [ "$mask" = 1 ] && flag=(--mask)
            listing() { "$convert" listing "$sprite" --mode "$mode" "${flag[@]}" --syntax "$1" -o "$2"; }
            check_export "listing ${w}x$h mode $mode mask $mask" listing 1 "$mask"
        done
        hex() { "$convert" hex "$sprite" --mode "$mode" --syntax "$1" -o "$2"; }
        check_export "hex rows ${w}x$h mode $mode" hex 2 0
    done
done

bank_file="$TARVO_FIXTURES/bank/listing/bank.spb"
for mode in 0 1; do
    for mask in 0 1; do
        flag=()
        [ "$mask" = 1 ] && flag=(--mask)
        bank() { "$convert" bank "$bank_file" --mode "$mode" "${flag[@]}" --syntax "$1" -o "$2"; }
        check_export "bank mode $mode mask $mask" bank 1 "$mask"
    done
done

subblock() { "$convert" subblock s10.spt --syntax "$1" -o "$2"; }
check_export "sub-block" subblock 2 0

printf '1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > inks.pal
palette() { "$convert" palette inks.pal --syntax "$1" -o "$2"; }
check_export "palette" palette 0 0
hardware() { "$convert" palette inks.pal --hardware --syntax "$1" -o "$2"; }
check_export "hardware palette" hardware 0 0
# Its pen 3 has levels outside 0..15, which are limited and told.
asic() { "$convert" asic-palette "$TARVO_FIXTURES/asic/hand_made.pal" --syntax "$1" -o "$2" 2>/dev/null; }
check_export "ASIC palette" asic 0 0

# A file named by one of pasmo's own words: the label made from its name must still be one
# pasmo takes.
before=$failures
for word in defl public local rept irp exitm proc endp mod shl shr not eq ne lt le gt ge high \
    low nul defined; do
    for syntax in pasmo rasm sjasmplus; do
        "$convert" palette inks.pal --syntax "$syntax" -o "$word.asm"
        build "label of $word.asm, $syntax" "$syntax" "$word.asm" "$word.bin" || continue
    done
done
[ "$failures" -eq "$before" ] && ok "labels made from the names of pasmo's own words"

picture="$TARVO_FIXTURES/import/screen16.png"
for mode in 0 1; do
    for mask in 0 1; do
        flag=()
        [ "$mask" = 1 ] && flag=(--mask-alpha)
        import() {
            "$convert" import "$picture" --mode "$mode" --height 30 --palette auto "${flag[@]}" \
                --syntax "$1" -o "$2"
        }
        check_export "import mode $mode mask $mask" import 1 "$mask"
    done
    import_rows() {
        "$convert" import "$picture" --mode "$mode" --height 30 --palette auto --syntax "$1" \
            -o "rows-$1.sph"
        mv "rows-$1.sph" "$2"
    }
    check_export "import rows mode $mode" import_rows 2 0
done

# The collected files of a map folder: sub-blocks made by tarvo-convert, blocks and
# screens by hand, as the windows write them.
mkdir asm
pen_rule='sub pen { my ($s, $r, $c) = @_; ($r * 7 + $c * 3 + $s * 5 + int($c / 3)) % 17 }'
make_sub_blocks "0:8:16 1:8:10 5:4:16 255:8:16" /dev/null
printf 'bloq000  db 0,2,1,3\r\n' > asm/bloq000.asm
printf 'bloq002  db 255,5,1,0\r\n' > asm/bloq002.asm
printf 'mapa000  db 1,2,3,0,0,12\r\n' > asm/map000.asm
printf 'mapa003  db 0,0,2\r\n' > asm/map003.asm
collected() { # COMMAND FILE SYNTAX OUT
    local ending
    ending=$(extension "$3")
    [ "$3" = tarvo ] && ending=asm
    "$convert" "$1" asm --syntax "$3"
    cp "asm/$2.$ending" "$4"
    # A C file's header goes beside the copy, under the name it is included by too.
    if [ "$3" = c ] && [ -e "asm/$2.h" ]; then cp "asm/$2.h" "${4%.c}.h" && cp "asm/$2.h" .; fi
}
for file in bloques subbloques; do
    blocks() { collected collect-blocks "$file" "$@"; }
    check_export "collect-blocks $file" blocks 0 0
done
for file in mapas bloques subbloques; do
    map() { collected collect-map "$file" "$@"; }
    check_export "collect-map $file" map 0 0
done

# A bad syntax or label: exit 2, and neither a new file nor a changed old one.
printf 'old\r\n' > kept.asm
cp kept.asm kept.before
refusals=(
    "listing s10.spt -o new.asm"
    "hex s10.spt -o new.asm"
    "bank $bank_file -o new.asm"
    "subblock s10.spt -o new.asm"
    "palette inks.pal -o new.asm"
    "asic-palette $TARVO_FIXTURES/asic/hand_made.pal -o new.asm"
    "import $picture --height 30 -o new.asm"
    "collect-blocks asm"
    "collect-map asm"
)
for base in "${refusals[@]}"; do
    for bad in "--syntax asm" "--syntax Tarvo" "--label 9lives" "--label hl"; do
        # collect-* name their files by the syntax and take no label at all.
        read -ra words <<<"$base $bad"
        ls asm > asm.before
        status=0
        "$convert" "${words[@]}" > out 2> err || status=$?
        ls asm > asm.after
        if [ "$status" -eq 2 ] && [ ! -e new.asm ] && [ ! -s out ] && cmp -s asm.before asm.after &&
            grep -q "usage: tarvo-convert" err; then
            ok "${words[0]} $bad is refused"
        else
            fail "${words[0]} $bad: status $status, $(head -n 1 err)"
        fi
        rm -f new.asm
    done
    # An existing output stays as it was.
    read -ra words <<<"${base/new.asm/kept.asm} --syntax nasm"
    "$convert" "${words[@]}" 2> err || true
    cmp -s kept.asm kept.before || fail "${words[0]} with a bad syntax changed its output"
done
grep -q "tarvo, pasmo, rasm, sjasmplus, sdasz80, c, bin, not \"nasm\"" err ||
    fail "an unknown syntax is told with the list of names: $(cat err)"
status=0
"$convert" palette inks.pal --syntax basic --hardware 2> err || status=$?
[ "$status" -eq 2 ] && ok "basic takes no hardware numbers" || fail "basic with --hardware: $status"
"$convert" palette inks.pal --syntax basic -o inks.bas
[ "$(cat inks.bas)" = $'10 INK 0,1:INK 1,24:INK 2,20:INK 3,6:INK 4,26:INK 5,0:INK 6,2:INK 7,8:INK 8,10:INK 9,12:INK 10,14:INK 11,16:INK 12,18:INK 13,22:INK 14,25:INK 15,11\r' ] &&
    ok "palette in basic is one line of INK statements" || fail "basic: $(cat inks.bas)"

# Labels: made from the output's name, given by --label, none in the tarvo form unless
# given; a bank's entries keep theirs.
"$convert" listing s10.spt --syntax pasmo -o "mi nave.asm"
[ "$(head -n 1 "mi nave.asm")" = $'mi_nave:\r' ] && ok "the label comes from the file name" ||
    fail "label from the file name: $(head -n 1 "mi nave.asm")"
"$convert" listing s10.spt --syntax sdasz80 --label Nave -o - > labelled.s
[ "$(head -n 1 labelled.s)" = $'_Nave::\r' ] && ok "--label names the data" ||
    fail "--label: $(head -n 1 labelled.s)"
"$convert" listing s10.spt --label nave > tarvo.asm
"$convert" listing s10.spt > plain.asm
[ "$(head -n 1 tarvo.asm)" = $'nave:\r' ] && [ "$(tail -n +2 tarvo.asm)" = "$(cat plain.asm)" ] &&
    ok "the tarvo form takes a label only when given one" || fail "tarvo with --label"
"$convert" bank "$bank_file" --syntax rasm | grep -q $'^sprite_01_nave\r$' &&
    ok "bank entries keep their labels" || fail "bank labels in rasm"

# Raw bytes never go to a terminal; to a pipe they do.
status=0
script -qec "$convert listing s10.spt --syntax bin" /dev/null > tty.out 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q "raw bytes" tty.out && ok "bin to a terminal is refused" ||
    fail "bin to a terminal: status $status, $(head -n 1 tty.out)"
"$convert" listing s10.spt --syntax bin | cmp -s - <("$convert" listing s10.spt --syntax bin -o -) &&
    ok "bin goes to a pipe" || fail "bin to a pipe"

# A picture too wide for a size byte is refused in an assembler form, not in C.
status=0
"$convert" import "$picture" --width 1024 --height 4 --syntax pasmo -o wide.asm 2> err || status=$?
[ "$status" -eq 2 ] && grep -q "255 at most" err && [ ! -e wide.asm ] &&
    ok "a listing too wide for its size byte is refused" || fail "too wide: status $status"
"$convert" import "$picture" --width 1024 --height 4 --syntax c -o wide.c &&
    grep -q '^#define WIDE_W 512' wide.h && ok "C holds any size" || fail "a wide picture in C"

# Every command that writes data tells its syntaxes; the overview tells them too. The help
# is read whole first: grep -q leaving early would break the pipe of a long one.
for c in listing hex bank subblock palette asic-palette collect-blocks collect-map import; do
    grep -q -- "--syntax NAME" <<< "$("$convert" "$c" --help)" || fail "$c --help lacks --syntax"
done
grep -q "sdasz80" <<< "$("$convert" --help)" || fail "the overview lacks the syntaxes"
"$convert" palette --help | grep -q "basic" || fail "palette --help lacks basic"

finish
