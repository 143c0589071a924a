#!/usr/bin/env bash
# --compress zx0 on every data export in every syntax: the compressed export is built by
# that syntax's own tools (pasmo for the tarvo, pasmo, rasm and sjasmplus forms, sdasz80
# and sdldz80, sdcc for c, the host's g++ to read c's arrays back), each piece's stream
# is decompressed by tarvo-convert decompress, and the pieces joined must be the bytes the
# plain export builds to. Then compress and decompress themselves, and their refusals.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/sub_block_sprites.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
for tool in sdasz80 sdldz80 sdcc g++; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
cd "$work"

# The bytes of one assembler source, by its syntax's assembler.
assemble() { # SYNTAX SOURCE BIN
    if [ "$1" = sdasz80 ]; then
        rm -f piece.rel piece.ihx
        sdasz80 -o piece.rel "$2" && sdldz80 -n -i piece.ihx piece.rel > /dev/null
        # The linker writes nothing for a source of no byte.
        [ -e piece.ihx ] || { : > "$3"; return 0; }
        ihx_bytes piece.ihx > "$3"
    else
        pasmo --bin "$2" "$3" > /dev/null
    fi
}

# Each array of a C export, in order, into piece.N.bin (the header beside it included).
c_arrays() { # C_FILE
    perl -e '
        my ($c) = @ARGV;
        print "#include \"$c\"\n#include <cstdio>\nint main() {\n  std::FILE* f;\n";
        open my $in, "<", $c or die;
        my $n = 0;
        while (<$in>) {
            next unless /^const unsigned (?:char|short) (\w+)\[/;
            printf "  f = std::fopen(\"piece.%03d.bin\", \"wb\");\n", $n++;
            print "  std::fwrite($1, 1, sizeof $1, f); std::fclose(f);\n";
            # A stream array must say its sizes.
            if ($1 =~ /^(\w+)_zx0$/) {
                my $up = uc $1;
                print "  if (sizeof $1_zx0 != ${up}_ZX0_SIZE || ${up}_SIZE < 1) return 1;\n";
            }
        }
        print "  return 0;\n}\n";
    ' "$1" > arrays.cpp
    g++ -std=c++17 -Wall -o arrays arrays.cpp && ./arrays
}

# Splits an assembler export at its label lines (a line of one word), each piece a source.
asm_pieces() { # FILE
    perl -e '
        my $n = 0; my $out;
        open $out, ">", sprintf("piece.%03d.asm", $n) or die;
        while (<>) {
            if (/^[^\s;]\S*\r?$/ && !/^(?:\.?db|defb)\b/i) {
                close $out; $n++;
                open $out, ">", sprintf("piece.%03d.asm", $n) or die;
            }
            print $out $_;
        }
    ' "$1"
}

# What an export builds to: plain, or each piece decompressed, joined. A step that fails
# is a failed check, never a case left out.
built() { # SYNTAX FILE OUT COMPRESSED
    local syntax=$1 file=$2 out=$3 packed=$4 p
    rm -f piece.*
    : > "$out"
    case "$syntax" in
    bin)
        if [ "$packed" = 1 ]; then
            "$convert" decompress "$file" -o "$out" ||
                { fail "$file: our decompressor does not read it"; return 1; }
        else
            cp "$file" "$out"
        fi
        return 0
        ;;
    c)
        sdcc -mz80 -c "$file" -o c.rel || { fail "sdcc does not compile $file"; return 1; }
        c_arrays "$file" || { fail "$file: an array does not match its defines"; return 1; }
        ;;
    *)
        if [ "$packed" = 0 ]; then
            assemble "$syntax" "$file" "$out" || { fail "$file does not assemble"; return 1; }
            return 0
        fi
        asm_pieces "$file"
        for p in piece.*.asm; do
            assemble "$syntax" "$p" "${p%.asm}.bin" || { fail "$p of $file does not assemble"; return 1; }
        done
        ;;
    esac
    for p in piece.*.bin; do
        [ -s "$p" ] || continue
        if [ "$packed" = 1 ]; then
            "$convert" decompress "$p" -o piece.data ||
                { fail "$p of $file: our decompressor does not read it"; return 1; }
            cat piece.data >> "$out"
        else
            cat "$p" >> "$out"
        fi
    done
}

extension() { # SYNTAX
    case "$1" in sdasz80) echo s ;; c) echo c ;; bin) echo bin ;; *) echo asm ;; esac
}

check() { # WHAT MAKE
    local what=$1 make=$2 syntax out
    for syntax in tarvo pasmo rasm sjasmplus sdasz80 c bin; do
        out="plain.$(extension "$syntax")"
        rm -f plain.* packed.* ./*.h
        "$make" "$syntax" "$out"
        built "$syntax" "$out" want.bin 0 || continue
        out="packed.$(extension "$syntax")"
        "$make" "$syntax" "$out" --compress zx0
        built "$syntax" "$out" got.bin 1 || continue
        if [ ! -s want.bin ]; then
            fail "$what, $syntax: the plain export built to nothing"
        elif cmp -s got.bin want.bin; then
            ok "$what, $syntax"
        else
            fail "$what, $syntax: the decompressed streams differ from the plain export's bytes"
        fi
    done
}

perl -e 'print "Prueba\r\n10,5\r\n";
    for my $r (0 .. 4) { print join(",", map { ($r * 5 + $_ * 3) % 17 } 0 .. 9), "\r\n" }
    print "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n"' > s10.spt
listing() { local s=$1 o=$2; shift 2; "$convert" listing s10.spt --mask --syntax "$s" -o "$o" "$@"; }
check "listing" listing
hex() { local s=$1 o=$2; shift 2; "$convert" hex s10.spt --mode 1 --syntax "$s" -o "$o" "$@" 2>/dev/null; }
check "hex rows" hex
bank() {
    local s=$1 o=$2; shift 2
    "$convert" bank "$TARVO_FIXTURES/bank/listing/bank.spb" --mask --syntax "$s" -o "$o" "$@"
}
check "bank" bank
subblock() { local s=$1 o=$2; shift 2; "$convert" subblock s10.spt --syntax "$s" -o "$o" "$@"; }
check "sub-block" subblock
printf '1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > inks.pal
palette() { local s=$1 o=$2; shift 2; "$convert" palette inks.pal --syntax "$s" -o "$o" "$@"; }
check "palette" palette
asic() {
    local s=$1 o=$2; shift 2
    "$convert" asic-palette "$TARVO_FIXTURES/asic/hand_made.pal" --syntax "$s" -o "$o" "$@" 2>/dev/null
}
check "ASIC palette" asic
import() {
    local s=$1 o=$2; shift 2
    "$convert" import "$TARVO_FIXTURES/import/screen16.png" --height 30 --palette auto \
        --syntax "$s" -o "$o" "$@"
}
check "import" import
# With --palette-out the data and its palette are written as a pair; the pair holds the
# stream. A screen file is compressed whole, its header with it.
picture() { "$convert" import "$TARVO_FIXTURES/import/screen16.png" --palette auto "$@"; }
mkdir packed
for out in pair.bin screen.scr; do
    extra=(--palette-out "$out.pal")
    [ "$out" = pair.bin ] && extra+=(--height 30 --syntax bin)
    picture "${extra[@]}" -o "$out" 2>/dev/null
    cp "$out.pal" plain.pal
    # The same name, for the screen file's header holds it.
    picture "${extra[@]}" -o "packed/$out" --compress zx0 2>/dev/null
    if "$convert" decompress "packed/$out" -o unpacked 2>/dev/null && cmp -s unpacked "$out" &&
        cmp -s "$out.pal" plain.pal; then
        ok "import --compress zx0 -o $out with its palette"
    else
        fail "import --compress zx0 -o $out: the stream is not the plain file, or the palette differs"
    fi
done

mkdir asm
pen_rule='sub pen { my ($s, $r, $c) = @_; ($r * 7 + $c * 3 + $s * 5 + int($c / 3)) % 17 }'
make_sub_blocks "0:8:16 1:8:10 5:4:16" /dev/null
printf 'bloq000  db 0,2,1,3\r\n' > asm/bloq000.asm
printf 'bloq002  db 255,5,1,0\r\n' > asm/bloq002.asm
printf 'mapa000  db 1,2,3,0,0,12,0,0,0,0,0,0\r\n' > asm/map000.asm
printf 'mapa003  db 0,0,2,0,0,12,0,0,0,0,0,0\r\n' > asm/map003.asm
collected() { # COMMAND FILE SYNTAX OUT [--compress zx0]
    local command=$1 file=$2 syntax=$3 out=$4 ending
    shift 4
    ending=$(extension "$syntax")
    rm -f asm/*.h
    "$convert" "$command" asm --syntax "$syntax" "$@"
    cp "asm/$file.$ending" "$out"
    if [ -e "asm/$file.h" ]; then cp "asm/$file.h" "${out%.c}.h"; fi
}
for file in bloques subbloques; do
    blocks() { collected collect-blocks "$file" "$@"; }
    check "collect-blocks $file" blocks
done
for file in mapas bloques subbloques; do
    map() { collected collect-map "$file" "$@"; }
    check "collect-map $file" map
done

# compress and decompress: a round trip, and the size and delta told.
head -c 5000 /dev/urandom > random.bin
cat random.bin random.bin > twice.bin
"$convert" compress twice.bin -o twice.zx0 2> told
"$convert" decompress twice.zx0 -o back.bin
if cmp -s back.bin twice.bin && [ "$(wc -c < twice.zx0)" -lt 5100 ] && grep -q "10000 bytes to" told; then
    ok "compress and decompress"
else
    fail "compress and decompress: no round trip, or not compressed ($(cat told))"
fi

# Refusals: the reason, exit 1, and an output already there kept.
refused() { # WHAT REASON STREAM_BYTES
    printf "$3" > bad.zx0
    echo keep > kept
    local status=0
    "$convert" decompress bad.zx0 -o kept 2> err || status=$?
    if [ "$status" = 1 ] && grep -q "$2" err && [ "$(cat kept)" = keep ]; then
        ok "decompress refuses $1"
    else
        fail "decompress of $1: exit $status, $(cat err)"
    fi
}
head -c 100 twice.zx0 > cut.zx0
refused "a cut stream" "ends" "$(perl -e 'open my $f, "<:raw", "cut.zx0"; local $/; print map { sprintf "\\x%02x", $_ } unpack "C*", <$f>')"
refused "a bad Elias code" "bad Elias code" '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
refused "a copy before the start" "before the start" '\xe0\x41\xfd'
refused "an empty file" "empty" ''
status=0
"$convert" compress /dev/null -o empty.zx0 2> err || status=$?
[ "$status" = 1 ] && [ ! -e empty.zx0 ] && ok "compress refuses an empty file" ||
    fail "compress of an empty file: exit $status"
status=0
"$convert" listing s10.spt --compress lz4 -o x.asm 2> err || status=$?
[ "$status" = 2 ] && grep -q "zx0 only" err && [ ! -e x.asm ] && ok "--compress takes zx0 only" ||
    fail "--compress lz4: exit $status"
finish
