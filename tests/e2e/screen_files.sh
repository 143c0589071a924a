#!/usr/bin/env bash
# Screen files from the shell: pictures in each mode's inks made into a whole screen,
# decoded here by the machine's layout (not by the program) to the pens they were drawn
# in and drawn back by png pixel for pixel; the golden screens of one small picture; a
# screen read as import's picture; the refusals of damaged files and bad names; and the
# BASIC loader's text.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
fixtures="$TARVO_FIXTURES/screen"
cd "$work"

# run WANT_STATUS ARGS...: tarvo-convert with its stderr kept in err.
run() {
    local want=$1 got=0
    shift
    "$convert" "$@" > out 2> err || got=$?
    [ "$got" = "$want" ] || { fail "tarvo-convert $* exited $got, not $want: $(cat err)"; return 1; }
}

# The firmware colours as RRGGBB, by number: n = 9 green + 3 red + blue.
perl_colours='
  my @level = (0x00, 0x84, 0xF4);
  sub ink_rgb { my $n = shift; return (0xFF, 0xFF, 0xFF) if $n == 26;
                return ($level[int($n / 3) % 3], $level[int($n / 9)], $level[$n % 3]) }'

# draw MODE PALETTE SEED OUT.png PENS.txt: a whole screen of random pens in the palette's
# inks, each screen pixel 2 x 1 picture pixels in mode 0, 1 x 1 in mode 1, 1 x 2 in mode 2;
# the pens row by row go to PENS.txt.
draw() {
    perl -MCompress::Zlib -e "$perl_colours"'
      my ($mode, $pal, $seed, $png, $pens) = @ARGV;
      open my $p, "<", $pal or die; my @inks = split /,/, (<$p> =~ s/\s+$//r);
      my $count = (16, 4, 2)[$mode];
      my ($w, $sx, $sy) = ((160, 320, 640)[$mode], (2, 1, 1)[$mode], (1, 1, 2)[$mode]);
      srand($seed);
      my (@grid, $raw);
      # Runs of a pen, so the picture has edges as well as lone pixels.
      for my $y (0 .. 199) { my $pen = 0;
          for my $x (0 .. $w - 1) { $pen = int(rand($count)) if rand() < 0.4; $grid[$y][$x] = $pen } }
      open my $t, ">", $pens or die; print $t join(",", @{$grid[$_]}), "\n" for 0 .. 199;
      for my $y (0 .. 200 * $sy - 1) {
          $raw .= "\0" . join("", map { chr($grid[int($y / $sy)][int($_ / $sx)]) } 0 .. $w * $sx - 1) }
      my $chunk = sub { my ($type, $body) = @_;
          pack("N", length $body) . $type . $body . pack("N", crc32($type . $body)) };
      my $plte = join "", map { pack "C3", ink_rgb($inks[$_]) } 0 .. $count - 1;
      open my $f, ">:raw", $png or die;
      print $f "\x89PNG\r\n\x1a\n", $chunk->("IHDR", pack("N N C C C C C", $w * $sx, 200 * $sy, 8, 3, 0, 0, 0)),
          $chunk->("PLTE", $plte), $chunk->("IDAT", compress($raw)), $chunk->("IEND", "");
    ' "$@"
}

# decode MODE FILE.scr: the pens of the screen, row by row, read from the bytes by the
# layout: line y at (y mod 8) x &800 + (y div 8) x 80 after the header.
decode() {
    perl -e '
      my ($mode, $file) = @ARGV;
      open my $f, "<:raw", $file or die; local $/; my $d = <$f>;
      $d = substr($d, 128) if length $d == 16512;
      my @b = unpack("C*", $d);
      my $per = (2, 4, 8)[$mode];
      for my $y (0 .. 199) { my @row;
          for my $x (0 .. 80 * $per - 1) {
              my $v = $b[($y % 8) * 2048 + int($y / 8) * 80 + int($x / $per)]; my $i = $x % $per;
              my $bit = sub { ($v >> $_[0]) & 1 };
              push @row, $mode == 0 ? $bit->(7 - $i) | $bit->(3 - $i) << 1 | $bit->(5 - $i) << 2 | $bit->(1 - $i) << 3
                       : $mode == 1 ? $bit->(7 - $i) | $bit->(3 - $i) << 1 : $bit->(7 - $i) }
          print join(",", @row), "\n" }
      my @gaps = grep { $_ % 2048 >= 2000 && $b[$_] } 0 .. $#b;
      print STDERR "gap byte ", $gaps[0], " is not 0\n" and exit 1 if @gaps;
    ' "$@"
}

# rgb FILE.png: every pixel as RRGGBB, row by row (8-bit or smaller indexed, unfiltered).
rgb() {
    perl -MCompress::Zlib -e '
      open my $f, "<:raw", $ARGV[0] or die; local $/; my $d = <$f>;
      my ($w, $h, $depth, $plte, $idat) = (0, 0, 0, "", "");
      for (my $at = 8; $at < length $d;) {
          my ($n, $t) = unpack("N a4", substr($d, $at, 8)); my $body = substr($d, $at + 8, $n);
          $at += 12 + $n;
          if ($t eq "IHDR") { ($w, $h, $depth) = unpack("N N C", $body) }
          elsif ($t eq "PLTE") { $plte = $body } elsif ($t eq "IDAT") { $idat .= $body } }
      my $raw = uncompress($idat); my $rb = int(($w * $depth + 7) / 8);
      print "$w x $h\n";
      for my $y (0 .. $h - 1) { my $row = substr($raw, $y * ($rb + 1), $rb + 1);
          ord($row) == 0 or die "a filtered row\n";
          print join(",", map { my $bit = $_ * $depth;
              my $i = (ord(substr($row, 1 + int($bit / 8), 1)) >> (8 - $depth - $bit % 8)) & ((1 << $depth) - 1);
              unpack("H6", substr($plte, 3 * $i, 3)) } 0 .. $w - 1), "\n" }' "$1"
}

# ---- a whole screen of each mode: the bytes hold the pens drawn, png draws them back

for mode in 0 1 2; do
    draw "$mode" "$fixtures/palette.pal" "$((mode + 11))" "drawn$mode.png" "pens$mode.txt"
    "$convert" import "drawn$mode.png" --mode "$mode" --palette "$fixtures/palette.pal" \
        --dither floyd-steinberg -o "S$mode.scr"
    decode "$mode" "S$mode.scr" > "decoded$mode.txt" || fail "mode $mode: a gap byte is set"
    cmp -s "decoded$mode.txt" "pens$mode.txt" &&
        ok "mode $mode: the screen's bytes hold every pixel's pen where the layout puts it" ||
        fail "mode $mode: the screen's bytes hold other pens"
    "$convert" png "S$mode.scr" --mode "$mode" --palette "$fixtures/palette.pal" -o "back$mode.png"
    [ "$(rgb "back$mode.png")" = "$(rgb "drawn$mode.png")" ] &&
        ok "mode $mode: picture, screen file and png give the same colour in every pixel" ||
        fail "mode $mode: png of the screen differs from the picture"
    # A screen file is a picture for import too: read and written again, it is the same
    # (its name, in the header, too).
    mkdir -p again
    "$convert" import "S$mode.scr" --mode "$mode" --palette "$fixtures/palette.pal" -o "again/S$mode.scr"
    cmp -s "again/S$mode.scr" "S$mode.scr" && ok "mode $mode: a screen file imported is the same screen" ||
        fail "mode $mode: a screen file imported changes"
done

# Read in a mode and inks of its own: the same colours in pens numbered otherwise, and a
# mode 1 screen as mode 2, each of its pixels two, black and white where it had them.
perl -pe 's/^0,26,6,18/18,6,26,0/' "$fixtures/palette.pal" > turned.pal
"$convert" import S1.scr --from-palette "$fixtures/palette.pal" --mode 1 --palette turned.pal -o turned.scr
"$convert" png turned.scr --mode 1 --palette turned.pal -o turned.png
! cmp -s turned.scr S1.scr && [ "$(rgb turned.png)" = "$(rgb back1.png)" ] &&
    ok "--from-palette: the screen's own inks, the result's pens in the new ones" ||
    fail "--from-palette is not the screen's palette"
"$convert" import S1.scr --from-mode 1 --mode 2 --palette "$fixtures/palette.pal" -o wide.scr
decode 2 wide.scr | paste -d';' - decoded1.txt | perl -ne '
  chomp; my ($wide, $narrow) = split /;/; my @w = split /,/, $wide; my @n = split /,/, $narrow;
  for my $x (0 .. $#n) { my ($a, $b) = @w[2 * $x, 2 * $x + 1];
      if ($a != $b || ($n[$x] < 2 && $a != $n[$x])) { print "row $. pixel $x: $n[$x] became $a,$b\n"; exit 1 } }' &&
    ok "--from-mode: a mode 1 screen read as mode 1 and written as mode 2" ||
    fail "--from-mode is not the screen's mode"

# The header: type 2, load &C000, 16384 in both lengths, the checksum; --no-header the
# bytes alone.
perl -e '
  open my $f, "<:raw", $ARGV[0] or die; local $/; my @h = unpack("C128", <$f>);
  my $sum = 0; $sum += $h[$_] for 0 .. 66;
  my $name = join "", map { chr } @h[1 .. 11];
  exit !($name eq "S0      SCR" && $h[0] == 0 && $h[18] == 2 && $h[21] + 256 * $h[22] == 0xC000 &&
         $h[24] + 256 * $h[25] == 16384 && $h[64] + 256 * $h[65] + 65536 * $h[66] == 16384 &&
         $h[67] + 256 * $h[68] == ($sum & 0xFFFF));' S0.scr &&
    ok "the AMSDOS header names the file, loads it to &C000 and sums right" || fail "the header is wrong"
"$convert" import drawn0.png --palette "$fixtures/palette.pal" --dither floyd-steinberg \
    --no-header -o raw.scr
[ "$(wc -c < raw.scr)" = 16384 ] && tail -c 16384 S0.scr | cmp -s - raw.scr &&
    ok "--no-header writes the screen's 16384 bytes alone" || fail "--no-header differs"

# ---- golden screens of one small picture, in its middle with pen 0 around it

for mode in 0 1 2; do
    "$convert" import "$fixtures/small.png" --mode "$mode" --palette "$fixtures/palette.pal" \
        --palette-out "small$mode.pal" -o "SMALL$mode.SCR"
    cmp -s "SMALL$mode.SCR" "$fixtures/small-mode$mode.scr" && ok "golden mode $mode screen" ||
        fail "golden mode $mode screen differs"
    cmp -s "small$mode.pal" "$fixtures/palette.pal" && ok "mode $mode: --palette-out writes the inks" ||
        fail "mode $mode: --palette-out differs"
done
"$convert" import "$fixtures/small.png" --mode 1 --palette "$fixtures/palette.pal" \
    --width 20 --height 10 -o exact.scr
decode 1 exact.scr | perl -ne '
  chomp; my @p = split /,/; my $y = $. - 1;
  for my $x (0 .. $#p) { my $in = $x >= 150 && $x < 170 && $y >= 95 && $y < 105;
      if (!$in && $p[$x]) { print "pen $p[$x] at $x,$y outside\n"; exit 1 } }' &&
    ok "--width and --height: exactly that size in the middle, pen 0 around" ||
    fail "--width and --height place the picture elsewhere"

# ---- refusals: nothing written, the reason told

cp S1.scr good.scr
head -c 16383 good.scr > short.scr
{ cat good.scr; printf 'x'; } > long.scr
for bad in short.scr long.scr; do
    run 1 png "$bad" --mode 1 -o bad.png && grep -q "bytes, no screen file" err && [ ! -e bad.png ] &&
        ok "png refuses $bad: $(cat err)" || fail "png of $bad: $(cat err)"
    run 1 import "$bad" --mode 1 -o bad.asm && grep -q "bytes, no screen file" err && [ ! -e bad.asm ] &&
        ok "import refuses $bad" || fail "import of $bad: $(cat err)"
done
# A damaged header is told, and the screen after it read as it is.
cp good.scr damaged.scr
perl -e 'open my $f, "+<:raw", $ARGV[0] or die; seek $f, 67, 0; print $f "\xAB";' damaged.scr
run 0 png damaged.scr --mode 1 --palette "$fixtures/palette.pal" -o damaged.png &&
    grep -q "warning: its AMSDOS header is damaged" err && [ "$(rgb damaged.png)" = "$(rgb back1.png)" ] &&
    ok "a damaged header is a warning, the screen is read" || fail "damaged header: $(cat err)"

refuse() { # STATUS MESSAGE OUTPUT ARGS...: refused with MESSAGE, OUTPUT not written
    local status=$1 message=$2 output=$3
    shift 3
    if run "$status" "$@" && grep -qF -- "$message" err && [ ! -e "$output" ]; then
        ok "refused: $message"
    else
        fail "not refused as \"$message\": tarvo-convert $*: $(cat err)"
    fi
}
refuse 2 "is no AMSDOS file name" "long name.scr" import drawn0.png -o "long name.scr"
refuse 2 "is no AMSDOS file name" ninechars.scr import drawn0.png -o ninechars.scr
refuse 2 "mode 2 is for a screen file" x.asm import drawn0.png --mode 2 -o x.asm
refuse 2 "--mode must be 0 or 1" x.png png "$TARVO_FIXTURES/export/png/sprite-mode0/sprite.spt" \
    --mode 2 -o x.png
refuse 2 "the picture would be 200 x 250 pixels, a mode 0 screen is 160 x 200" X.SCR \
    import drawn0.png --width 200 -o X.SCR
refuse 2 "--syntax and --label are for listings" X.SCR import drawn0.png --syntax pasmo -o X.SCR
mkdir -p inks
refuse 1 "its folder does not exist" inks/x.pal import drawn0.png --palette-out inks/x.pal \
    -o missing/X.SCR

# ---- the BASIC loader

run 0 loader --mode 0 --palette "$fixtures/palette.pal" --screen title.scr -o LOADER.BAS &&
    cmp -s LOADER.BAS "$fixtures/loader-wait.bas" && ok "golden loader that waits for a key" ||
    fail "the loader that waits differs"
run 0 loader --mode 1 --palette "$fixtures/palette.pal" --border 26 --screen TITLE.SCR \
    --run game.bin --at '#4000' -o RUN.BAS &&
    cmp -s RUN.BAS "$fixtures/loader-run.bas" && ok "golden loader that runs a program" ||
    fail "the loader that runs differs"
refuse 2 "--screen must be a file's AMSDOS name" L.BAS loader --palette "$fixtures/palette.pal" \
    --screen "title screen.scr" -o L.BAS
refuse 2 "--run NAME.BIN and --at ADDR go together" L.BAS loader --palette "$fixtures/palette.pal" \
    --screen T.SCR --run G.BIN -o L.BAS
refuse 2 "--at must be an address &400 to &A67B" L.BAS loader --palette "$fixtures/palette.pal" \
    --screen T.SCR --run G.BIN --at '&C000' -o L.BAS
refuse 2 "--border must be a firmware colour 0 to 26" L.BAS loader --palette "$fixtures/palette.pal" \
    --screen T.SCR --border 27 -o L.BAS
refuse 2 "--mode must be 0, 1 or 2" L.BAS loader --mode 3 --palette "$fixtures/palette.pal" \
    --screen T.SCR -o L.BAS
refuse 1 "is not a palette file" L.BAS loader --palette drawn0.png --screen T.SCR -o L.BAS

# ---- onto a disk: the screen and its loader as cpmtools reads them

# The screen keeps the header import gave it (loaded to &C000, by the name the loader
# LOADs), the loader goes as ASCII, and cpmcp gives both back as they went in.
if command -v cpmcp > /dev/null; then
    "$convert" import drawn0.png --palette "$fixtures/palette.pal" -o TITLE.SCR
    run 0 loader --palette "$fixtures/palette.pal" --screen title.scr -o LOADER.BAS
    run 0 dsk -o game.dsk TITLE.SCR LOADER.BAS
    listed=$(cpmls -f cpcdata -T edsk game.dsk | tr 'a-z' 'A-Z' | tr -s ' \n' ' ')
    [ "$listed" = "0: LOADER.BAS TITLE.SCR " ] || fail "cpmls lists the disk as: $listed"
    run 0 dsk --list game.dsk && grep -Eq '^TITLE.SCR +16512 +binary +&C000 ' out ||
        fail "the screen lost its header on the disk: $(cat out)"
    cpmcp -f cpcdata -T edsk game.dsk 0:title.scr got.scr
    cmp -s got.scr TITLE.SCR || fail "cpmcp gave the screen back changed"
    cpmcp -f cpcdata -T edsk game.dsk 0:loader.bas got.bas
    perl -e 'open my $f, "<:raw", $ARGV[0] or die; local $/; my $d = <$f>;
             open my $w, "<:raw", $ARGV[1] or die; my $want = <$w>;
             exit !($d =~ /\A\Q$want\E\x1A+\z/ && length($d) % 128 == 0)' got.bas LOADER.BAS ||
        fail "cpmcp gave the loader back other than its text and the &1A after it"
    grep -q 'LOAD"TITLE.SCR",&C000' LOADER.BAS || fail "the loader loads another name"
    ok "a screen and its loader on a disk, as cpmtools reads them"
else
    fail "cpmtools is not installed"
fi

finish
