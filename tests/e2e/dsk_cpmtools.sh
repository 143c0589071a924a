#!/usr/bin/env bash
# Disk images checked by cpmtools, not by our own reader: every disk tarvo-convert dsk
# writes lists with cpmls and gives each file back through cpmcp as it went in, and disks
# whose directory cpmtools wrote (onto our blank disk, or formatted by mkfs.cpm and put
# into the container by a few lines of perl here) read with --list and --extract.
set -euo pipefail
for tool in cpmls cpmcp mkfs.cpm; do
    command -v "$tool" > /dev/null || { echo "$tool is not installed (cpmtools)" >&2; exit 1; }
done
source "$(dirname "$0")/support/harness.sh"
cd "$work"

cpm() { "$1" -f cpcdata -T edsk "${@:2}"; }

# bytes SIZE SEED: SIZE bytes that differ from those of any other seed.
bytes() { perl -e 'my ($n, $s) = @ARGV; print pack("C*", map { ($_ * 7 + $s + int($_ / 251)) & 255 } 0 .. $n - 1)' "$@"; }

# size_in_listing DISK NAME: the size cpmls -l gives for NAME (cpmtools lists it lower case).
size_in_listing() { cpm cpmls -l "$1" | awk -v n="$(echo "$2" | tr 'A-Z' 'a-z')" '$NF == n { print $2 }'; }

# padded_copy GOT WANT: GOT is WANT, then only &1A up to the end of its last 128-byte record
# (and at least one of them when ASCII is given as a third word).
padded_copy() {
    perl -e '
      my ($got, $want, $ascii) = @ARGV;
      local $/;
      open my $g, "<:raw", $got or die; my $a = <$g>;
      open my $w, "<:raw", $want or die; my $b = <$w>;
      my $pad = length($a) - length($b);
      exit 1 if substr($a, 0, length $b) ne $b or length($a) % 128 or $pad >= 128 + ($ascii ? 1 : 0);
      exit 1 if $ascii and $pad < 1;
      exit 1 if substr($a, length $b) =~ /[^\x1a]/;' "$@"
}

# header_fields FILE: "TYPE LOAD EXEC LENGTH" of an AMSDOS header with a good checksum.
header_fields() {
    perl -e '
      open my $f, "<:raw", $ARGV[0] or die; read $f, my $h, 128;
      my @b = unpack("C128", $h); my $sum = 0; $sum += $b[$_] for 0 .. 66;
      die "bad checksum\n" if ($sum & 0xffff) != $b[67] + 256 * $b[68];
      die "lengths differ\n" if $b[24] + 256 * $b[25] != (($b[64] + 256 * $b[65] + 65536 * $b[66]) & 0xffff);
      printf "%d %04X %04X %d\n", $b[18], $b[21] + 256 * $b[22], $b[26] + 256 * $b[27],
             $b[64] + 256 * $b[65] + 65536 * $b[66];' "$1"
}

# ---- a BASIC loader and a 16 KiB picture with a header, there and back through cpmtools

printf '10 MODE 0\r\n20 LOAD"TITLE.SCR",&C000\r\n30 CALL &BB18\r\n' > loader.bas
bytes 16384 1 > title.raw
"$convert" dsk -o game.dsk --load '&C000' loader.bas title.raw=TITLE.SCR
listing=$(cpm cpmls -l game.dsk)
[ "$(size_in_listing game.dsk LOADER.BAS)" = 128 ] && [ "$(size_in_listing game.dsk TITLE.SCR)" = 16512 ] &&
    ok "cpmls lists the loader and the picture with their sizes" || fail "cpmls lists: $listing"
cpm cpmcp game.dsk 0:LOADER.BAS loader.out
padded_copy loader.out loader.bas ASCII && ok "cpmcp gives the loader back, ended with &1A" ||
    fail "the loader came back as $(od -An -c loader.out | head -3)"
cpm cpmcp game.dsk 0:TITLE.SCR title.out
[ "$(header_fields title.out)" = "2 C000 C000 16384" ] && ok "the picture's header: binary, &C000, 16384 bytes" ||
    fail "the picture's header: $(header_fields title.out 2>&1)"
tail -c +129 title.out | cmp -s - title.raw && [ "$(stat -c %s title.out)" = 16512 ] &&
    ok "cpmcp gives the picture back byte for byte after its header" || fail "the picture's bytes differ"

# ---- files of every kind and size on one disk, each back through cpmcp

head -c 1000 title.out > own.bin      # a header of its own, for 872 bytes: kept as it is
perl -e 'print "X" x 100' > tiny.txt
: > empty.bin
bytes 40000 2 > big.bin               # three directory entries
bytes 128 3 > record.dat
"$convert" dsk -o mixed.dsk --load 0x4000 --exec 16400 own.bin=OWN.BIN tiny.txt empty.bin big.bin \
    record.dat=REC
for f in OWN.BIN TINY.TXT EMPTY.BIN BIG.BIN REC; do
    [ -n "$(size_in_listing mixed.dsk "$f")" ] || fail "cpmls does not list $f: $(cpm cpmls -l mixed.dsk)"
done
[ "$(size_in_listing mixed.dsk BIG.BIN)" = 40192 ] && ok "cpmls gives the three entries of BIG.BIN as one file" ||
    fail "BIG.BIN listed as $(size_in_listing mixed.dsk BIG.BIN)"
cpm cpmcp mixed.dsk 0:OWN.BIN own.out
padded_copy own.out own.bin && ok "a file with a header keeps it, byte for byte" || fail "OWN.BIN differs"
cpm cpmcp mixed.dsk 0:TINY.TXT tiny.out
padded_copy tiny.out tiny.txt ASCII && ok "a .txt file goes as ASCII" || fail "TINY.TXT differs"
for f in empty big; do
    cpm cpmcp mixed.dsk "0:${f^^}.BIN" "$f.out"
    want=$(stat -c %s "$f.bin")
    [ "$(header_fields "$f.out")" = "2 4000 4010 $want" ] && tail -c +129 "$f.out" | cmp -s -n "$want" - "$f.bin" &&
        [ "$(stat -c %s "$f.out")" -eq $(((want + 128 + 127) / 128 * 128)) ] &&
        ok "$f.bin comes back after a header with --load and --exec" || fail "$f.bin: $(header_fields "$f.out" 2>&1)"
done
cpm cpmcp mixed.dsk 0:REC rec.out
[ "$(header_fields rec.out)" = "2 4000 4010 128" ] && tail -c +129 rec.out | cmp -s - record.dat &&
    ok "a file given a name without an extension" || fail "REC differs"

# --add keeps what was there; cpmtools sees both.
"$convert" dsk -o game.dsk --add big.bin
cpm cpmcp game.dsk 0:TITLE.SCR title.again
cpm cpmcp game.dsk 0:BIG.BIN big.again
cmp -s title.again title.out && [ "$(header_fields big.again)" = "2 0000 0000 40000" ] &&
    tail -c +129 big.again | cmp -s -n 40000 - big.bin && ok "--add puts a file on and keeps the others" ||
    fail "--add changed what cpmtools reads"

# ---- disks whose directory cpmtools wrote

# Onto our blank disk, which libdsk's driver takes and writes again as its own.
"$convert" dsk -o blank.dsk
cp blank.dsk theirs.dsk
printf 'hello\n' > hello.txt
bytes 3000 4 > odd.bin
bytes 20000 5 > twenty.bin
cpm cpmcp theirs.dsk hello.txt odd.bin twenty.bin 0:
cmp -s blank.dsk theirs.dsk && fail "cpmcp did not write the disk"
"$convert" dsk --list theirs.dsk > list.txt
for f in hello.txt odd.bin twenty.bin; do
    name=${f^^}
    grep -Eq "^$name +$(stat -c %s "$f") +ASCII\$" list.txt && ok "--list gives $name with its size" ||
        fail "--list lacks $name: $(cat list.txt)"
    "$convert" dsk --extract theirs.dsk "$f" -o "$f.out"
    cmp -s "$f.out" "$f" && ok "--extract gives $name as cpmcp put it" || fail "--extract $name differs"
done
# A file of another user is listed and taken out under its user's number.
cpm cpmcp theirs.dsk hello.txt 3:user.txt
"$convert" dsk --list theirs.dsk | grep -Eq '^3:USER.TXT +6 +ASCII$' && ok "--list gives a user's number" ||
    fail "--list lacks 3:USER.TXT: $("$convert" dsk --list theirs.dsk)"
"$convert" dsk --extract theirs.dsk 3:user.txt -o user.out && cmp -s user.out hello.txt &&
    ok "--extract takes U:NAME" || fail "--extract 3:USER.TXT"
"$convert" dsk --extract theirs.dsk USER.TXT -o user.out 2> err && fail "USER.TXT was found in user 0"
grep -q "holds no file USER.TXT" err || fail "the message for a file of another user: $(cat err)"
# And ours goes on beside theirs.
"$convert" dsk -o theirs.dsk --add title.raw=TITLE.SCR --load '#C000'
cpm cpmcp theirs.dsk 0:TWENTY.BIN twenty.back
cpm cpmcp theirs.dsk 0:TITLE.SCR title.theirs
cmp -s twenty.back twenty.bin && cmp -s title.theirs title.out &&
    ok "--add onto a disk cpmtools wrote" || fail "--add onto cpmtools' disk"

# Formatted by mkfs.cpm (its label entry and all) as a plain image, the files put on by
# cpmcp, and the sectors put into the container: extended with the ids in order (not as
# the CPC lays them), and the older standard form.
mkfs.cpm -f cpcdata plain.img
cpmcp -f cpcdata plain.img hello.txt odd.bin 0:
cpmcp -f cpcdata plain.img title.out 0:TITLE.SCR
wrap() { # PLAIN OUT extended|standard
    perl -e '
      my ($in, $out, $form) = @ARGV;
      local $/; open my $f, "<:raw", $in or die; my $d = <$f>;
      $d .= "\xe5" x (40 * 9 * 512 - length $d);
      my $ext = $form eq "extended";
      my $info = $ext ? "EXTENDED CPC DSK File\r\nDisk-Info\r\n" : "MV - CPCEMU Disk-File\r\nDisk-Info\r\n";
      $info .= pack("a14 C C", "perl", 40, 1);
      $info .= $ext ? "\0\0" . ("\x13" x 40) : pack("v", 0x1300);
      my $image = pack("a256", $info);
      for my $t (0 .. 39) {
          my $track = pack("a12 x4 C C x2 C C C C", "Track-Info\r\n", $t, 0, 2, 9, 0x4e, 0xe5);
          $track .= pack("C6 v", $t, 0, 0xc1 + $_, 2, 0, 0, $ext ? 512 : 0) for 0 .. 8;
          $image .= pack("a256", $track) . substr($d, $t * 4608, 4608);
      }
      open my $o, ">:raw", $out or die; print $o $image;' "$@"
}
for form in extended standard; do
    wrap plain.img "$form.dsk" "$form"
    "$convert" dsk --list "$form.dsk" > list.txt || fail "--list refused the $form disk: $(cat list.txt)"
    grep -Eq '^TITLE.SCR +16512 +binary +&C000 +&C000$' list.txt && grep -Eq '^HELLO.TXT +6 +ASCII$' list.txt &&
        ok "--list reads mkfs.cpm's disk in the $form container" || fail "--list of the $form disk: $(cat list.txt)"
    for f in hello.txt odd.bin title.out; do
        name=${f^^}
        [ "$f" = title.out ] && name=TITLE.SCR
        "$convert" dsk --extract "$form.dsk" "$name" -o got
        cmp -s got "$f" || fail "--extract $name from the $form disk differs"
    done
done
# The container wrapped by hand is what libdsk reads too.
[ "$(size_in_listing extended.dsk ODD.BIN)" = 3000 ] && ok "cpmls reads the wrapped disk" ||
    fail "cpmls cannot read the wrapped disk: $(cpm cpmls -l extended.dsk 2>&1)"

finish
