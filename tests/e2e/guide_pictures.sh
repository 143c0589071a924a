#!/usr/bin/env bash
# scripts/guide-pictures into a scratch folder: it makes every picture the guide names, each
# a PNG of a window, none that the guide does not name, and says so when it cannot write.
# The guide has a page for each command tarvo-convert lists.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/e2e/support/harness.sh"
guide="$root/docs/guide"

"$root/scripts/guide-pictures" "$work/pictures" > "$work/out" 2>&1 || {
    cat "$work/out" >&2
    fail "scripts/guide-pictures failed"
}

named=$(grep -ho 'pictures/[^)]*\.png' "$guide"/*.md | sort -u)
[ -n "$named" ] || fail "the guide names no picture"
for picture in $named; do
    file="$work/$picture"
    if [ ! -s "$file" ]; then
        fail "$picture was not made"
        continue
    fi
    # The signature, and a window's size rather than an empty grab.
    read -r magic w h < <(python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read(24)
print(d[:8].hex(), *struct.unpack(">II", d[16:24]))' "$file")
    if [ "$magic" != 89504e470d0a1a0a ] || [ "$w" -lt 100 ] || [ "$h" -lt 100 ]; then
        fail "$picture is not a window's picture ($w x $h)"
    else
        ok "$picture, $w x $h"
    fi
done
for file in "$work"/pictures/*.png; do
    grep -qx "pictures/$(basename "$file")" <<< "$named" || fail "$(basename "$file") is made but no page shows it"
done
# The pictures in the repository are the ones the script makes, by name.
diff <(ls "$guide/pictures") <(ls "$work/pictures") > /dev/null ||
    fail "docs/guide/pictures differs from what scripts/guide-pictures makes: run it"

# A folder it cannot make is told, and nothing is claimed.
if "$root/scripts/guide-pictures" /dev/null/pictures > "$work/out" 2>&1; then
    fail "a folder that cannot be made was taken"
elif grep -q "cannot make" "$work/out"; then
    ok "a folder that cannot be made is refused"
else
    fail "no message for a folder that cannot be made: $(cat "$work/out")"
fi

commands=$("$TARVO_BIN/tarvo-convert" --help | awk '/^  tarvo-convert /{print $2}' | sort -u)
[ -n "$commands" ] || fail "tarvo-convert lists no command"
for command in $commands; do
    page="convert-$command.md"
    if [ -s "$guide/$page" ] && grep -q "($page)" "$guide/index.md"; then
        ok "the guide's page of $command"
    else
        fail "no page $page linked from the index"
    fi
done

finish
