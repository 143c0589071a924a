#!/usr/bin/env bash
# Runs one fuzz target over its seeds; new inputs go to a scratch folder, never the repo.
# usage: run_fuzz.sh TARGET SEEDS [libFuzzer options...]
set -euo pipefail
target=$1
seeds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$target" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 "$@" "$work" "$seeds"
