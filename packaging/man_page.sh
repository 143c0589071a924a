#!/usr/bin/env bash
# man_page.sh PROGRAM SUMMARY OUT.1.gz: the manual page of PROGRAM, made from its own
# --help and --version so that it never says other than the program does.
set -euo pipefail
program=$1 summary=$2 out=$3
page=$(mktemp)
trap 'rm -f "$page"' EXIT
# A sanitized build's programs run here too; their start-up leaks are Qt's, not the page's.
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    help2man --no-info --section=1 --name="$summary" --output="$page" "$program"
# -n: no time stamp in the archive, so the same program gives the same file.
mkdir -p "$(dirname "$out")"
gzip -n -9 -c "$page" > "$out.part"
mv "$out.part" "$out"
