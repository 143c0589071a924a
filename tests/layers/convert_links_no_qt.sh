#!/usr/bin/env bash
# tarvo-convert starts without Qt: neither it nor anything it loads at start needs a Qt library.
set -uo pipefail
program=${TARVO_BIN:?}/tarvo-convert
libraries=$(ldd "$program") || { echo "FAIL ldd cannot read $program"; exit 1; }
if grep -i 'libQt' <<<"$libraries"; then
    echo "FAIL tarvo-convert links Qt"
    exit 1
fi
# The picture module is the one place Qt may come in, and it does.
# Read whole before grep: grep -q stops at the first match, and with pipefail the ldd it
# cut short would fail the test now and then.
module=$(ldd "${TARVO_BIN}/tarvo-convert-pictures.so") || { echo "FAIL ldd cannot read the picture module"; exit 1; }
if ! grep -q 'libQt6Gui' <<<"$module"; then
    echo "FAIL the picture module no longer reads pictures through QtGui"
    exit 1
fi
echo "ok   tarvo-convert links no Qt; its picture module does"
