# shellcheck shell=bash
# Sourced by the e2e scripts that make sub-blocks from sprite files, after assemble.sh.
# The caller sets pen_rule, a perl `sub pen { my ($s, $r, $c) = @_; ... }` giving the pen
# (0..16, 16 being the mask pen) of row r, column c of sprite SEED, before calling these.

make_sprite() { # SEED W H (the file on standard output)
    perl -e "$pen_rule"'
        my ($s, $w, $h) = @ARGV;
        print "Sub$s\r\n$w,$h\r\n";
        for my $r (0 .. $h - 1) { print join(",", map { pen($s, $r, $_) } 0 .. $w - 1), "\r\n" }
        print "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    ' "$@"
}

# The mode 0 bytes of the 16 rows a collection takes from sprite SEED, W pixels wide:
# rows 0 .. 15, the last one repeated when there are fewer.
collected_rows() { # SEED W H
    perl -e "$pen_rule"'
        my ($s, $w, $h) = @ARGV;
        my @out;
        for my $i (0 .. 15) {
            my $r = $i < $h ? $i : $h - 1;
            for (my $c = 0; $c < $w; $c += 2) {
                my $b = 0;
                for my $n (0, 1) {
                    my $p = pen($s, $r, $c + $n);
                    $p = 0 if $p == 16; # the mask pen is written as pen 0, no mask byte
                    my $k = 1 - $n;     # the left pixel takes bits 7, 5, 3, 1
                    $b |= (($p >> 0) & 1) << (6 + $k);
                    $b |= (($p >> 2) & 1) << (4 + $k);
                    $b |= (($p >> 1) & 1) << (2 + $k);
                    $b |= (($p >> 3) & 1) << (0 + $k);
                }
                push @out, $b;
            }
        }
        print pack("C*", @out);
    ' "$@"
}

# For each SEED:W:H of SUBS, sprite file sSEED.spt and, made by tarvo-convert subblock,
# asm/subbNNN.asm (NNN being SEED); WANT gets their collected rows by rising number: the
# bytes a collection of them assembles to.
make_sub_blocks() { # SUBS WANT
    local entry n w h name
    : > "$2"
    for entry in $(tr ' ' '\n' <<<"$1" | sort -t: -k1,1n); do
        IFS=: read -r n w h <<<"$entry"
        make_sprite "$n" "$w" "$h" > "s$n.spt"
        printf -v name 'subb%03d.asm' "$n"
        "$convert" subblock "s$n.spt" -o "asm/$name"
        collected_rows "$n" "$w" "$h" >> "$2"
    done
}
