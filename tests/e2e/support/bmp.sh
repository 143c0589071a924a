# shellcheck shell=bash
# Sourced by the e2e scripts that need a picture only Qt's readers take. Gives four_ink_bmp.

# four_ink_bmp OUT.bmp: an 8 x 2 BMP of ideal inks 0, 26, 6 and 18, two pixels each, which
# mode 1 with the ideal table and an automatic palette gives as 02 02 33 C3 33 C3.
four_ink_bmp() {
    perl -e '
      my @px = ([0, 0, 0], [255, 255, 255], [255, 0, 0], [0, 255, 0]);
      my $row = join("", map { pack("C3", $_->[2], $_->[1], $_->[0]) x 2 } @px);
      my $data = $row x 2;
      print "BM", pack("V3", 54 + length $data, 0, 54),
            pack("V3v2V6", 40, 8, 2, 1, 24, 0, length $data, 2835, 2835, 0, 0), $data;' > "$1"
}
