# shellcheck shell=bash
# Sourced by the e2e scripts, after their own `set -...`. Gives: convert, a work folder
# removed on exit, fail, ok and finish, which exits 1 when any check failed.

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
convert="$TARVO_BIN/tarvo-convert"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

finish() { [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }; }
