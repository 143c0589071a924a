#!/usr/bin/env bash
# A leak made under Qt's event loop must fail a test: run the probe with the suppressions
# every test uses and expect LeakSanitizer to name the leaking function.
set -uo pipefail
probe=$1
out=$("$probe" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  echo "the probe leaked and still exited 0: the suppressions hide leaks of window code" >&2
  exit 1
fi
if ! grep -q 'windowCodeThatLeaks' <<<"$out"; then
  echo "LeakSanitizer did not name the leaking function:" >&2
  echo "$out" >&2
  exit 1
fi
