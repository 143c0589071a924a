# shellcheck shell=bash
# Sourced by the e2e scripts that assemble what tarvo-convert writes with pasmo, after
# their own `set -euo pipefail`. Gives what harness.sh gives, assembles_to and ihx_bytes.

source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
command -v pasmo >/dev/null || { echo "pasmo is not installed" >&2; exit 1; }

# pasmo assembles SOURCE into BIN, whose bytes must be those of the file WANT. A pasmo
# error ends the script, as `set -e` asks: it is a listing pasmo does not take.
assembles_to() { # WHAT SOURCE BIN WANT
    pasmo --bin "$2" "$3" > /dev/null
    if cmp -s "$3" "$4"; then
        ok "$1"
    else
        fail "$1: the assembled bytes differ"
        cmp "$3" "$4" >&2 || true
        # A short result is easier to read whole.
        if [ "$(wc -c < "$3")" -le 64 ]; then
            echo "got: $(od -An -tx1 "$3")" >&2
            echo "want: $(od -An -tx1 "$4")" >&2
        fi
    fi
}

# ihx_bytes IHX [FIRST]: the bytes an Intel HEX file (as sdldz80 writes) puts in memory,
# from FIRST (by default its lowest address) to its highest, gaps as 0; none for no data.
ihx_bytes() {
    perl -e '
        my ($file, $first) = @ARGV;
        open my $f, "<", $file or die "$file: $!\n";
        my %mem;
        while (<$f>) {
            next unless /^:([0-9A-F]{2})([0-9A-F]{4})00([0-9A-F]*)/i;
            $mem{hex($2) + $_} = hex(substr($3, 2 * $_, 2)) for 0 .. hex($1) - 1;
        }
        my @at = sort { $a <=> $b } keys %mem;
        exit unless @at;
        $first //= $at[0];
        print pack("C*", map { $mem{$_} // 0 } $first .. $at[-1]);
    ' "$@"
}
