#!/usr/bin/env bash
# The editor's --help and --version: printed, and the program ends, before any window is
# made. Run where no display can be reached, so that starting the windows would fail.
set -uo pipefail

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
tarvo="$TARVO_BIN/tarvo"
version=$(sed -n 's/^project(tarvo VERSION \([0-9.]*\).*/\1/p' "$TARVO_FIXTURES/../../CMakeLists.txt")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tarvo" "$@"; }

[ -n "$version" ] || fail "no project version found"
for option in --version -v; do
    out=$(headless "$option" 2> err)
    status=$?
    [ "$status" -eq 0 ] && [ "$out" = "tarvo $version" ] ||
        fail "tarvo $option: status $status, printed '$out', stderr: $(cat err)"
done
for option in --help -h; do
    out=$(headless -platform xcb "$option" 2> err)
    status=$?
    [ "$status" -eq 0 ] && grep -q '^uso: tarvo' <<< "$out" && grep -q -- '--version' <<< "$out" ||
        fail "tarvo $option: status $status, printed '$out', stderr: $(cat err)"
done
# Without either option the same start does need the display, so the runs above
# ended before it.
headless > /dev/null 2>&1 && fail "tarvo started without a display"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "the editor's --help and --version print without a window"
