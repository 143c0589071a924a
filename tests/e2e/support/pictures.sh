# shellcheck shell=bash
# Sourced by the e2e scripts that draw pictures for tarvo-convert and read back the ones
# it writes, with a few lines of Perl of our own rather than the program's readers.
# Gives: rgba_png and png_pixels.

# rgba_png OUT.png: standard input holds the rows, top first, each pixel RRGGBBAA
# (hexadecimal, AA the opacity) and the pixels of a row apart by blanks.
rgba_png() {
    perl -MCompress::Zlib -e '
        my @rows = map { [split] } grep { /\S/ } <STDIN>;
        my ($w, $h) = (scalar @{ $rows[0] }, scalar @rows);
        my $raw = join("", map { "\0" . join("", map { pack("H8", $_) } @$_) } @rows);
        sub chunk { my ($t, $d) = @_; pack("N", length $d) . $t . $d . pack("N", crc32($t . $d)) }
        open my $f, ">:raw", $ARGV[0] or die "$ARGV[0]: $!\n";
        print $f "\x89PNG\r\n\x1a\n", chunk("IHDR", pack("N2 C5", $w, $h, 8, 6, 0, 0, 0)),
                 chunk("IDAT", compress($raw)), chunk("IEND", "");
    ' "$1"
}

# png_pixels FILE.png: its rows on standard output, each pixel RRGGBB or "--" when less
# than half opaque. Unfiltered rows only: RGBA (as rgba_png writes) or indexed at any
# depth (as tarvo-convert png writes).
png_pixels() {
    perl -MCompress::Zlib -e '
        my ($file) = @ARGV;
        open my $f, "<:raw", $file or die "$file: $!\n";
        local $/; my $d = <$f>;
        substr($d, 0, 8) eq "\x89PNG\r\n\x1a\n" or die "$file: not a PNG\n";
        my ($w, $h, $depth, $type, $plte, $trns, $idat) = (0, 0, 0, 0, "", "", "");
        for (my $at = 8; $at < length $d;) {
            my ($n, $t) = unpack("N a4", substr($d, $at, 8));
            my $body = substr($d, $at + 8, $n);
            $at += 12 + $n;
            if ($t eq "IHDR") { ($w, $h, $depth, $type) = unpack("N N C C", $body) }
            elsif ($t eq "PLTE") { $plte = $body }
            elsif ($t eq "tRNS") { $trns = $body }
            elsif ($t eq "IDAT") { $idat .= $body }
        }
        my $raw = uncompress($idat) // die "$file: damaged data\n";
        my $bits = $type == 6 ? 32 : $depth;
        my $rb = int(($w * $bits + 7) / 8);
        length $raw == $h * ($rb + 1) or die "$file: wrong data length\n";
        for my $y (0 .. $h - 1) {
            my $row = substr($raw, $y * ($rb + 1), $rb + 1);
            ord($row) == 0 or die "$file: a filtered row\n";
            my @out;
            for my $x (0 .. $w - 1) {
                if ($type == 6) {
                    my ($r, $g, $b, $a) = unpack("C4", substr($row, 1 + 4 * $x, 4));
                    push @out, $a < 128 ? "--" : sprintf("%02x%02x%02x", $r, $g, $b);
                    next;
                }
                my $bit = $x * $depth;
                my $i = (ord(substr($row, 1 + int($bit / 8), 1)) >> (8 - $depth - $bit % 8)) &
                        ((1 << $depth) - 1);
                push @out, $i < length $trns && ord(substr($trns, $i, 1)) < 128 ? "--"
                         : sprintf("%02x%02x%02x", unpack("C3", substr($plte, 3 * $i, 3)));
            }
            print "@out\n";
        }
    ' "$1"
}
