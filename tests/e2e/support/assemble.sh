# shellcheck shell=bash
# Sourced by the e2e scripts that assemble what tarvo-convert writes with pasmo, after
# their own `set -euo pipefail`. Gives what harness.sh gives, and assembles_to.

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
