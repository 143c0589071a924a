#!/usr/bin/env bash
# A folder of src with sources and no library stops the configure, saying where to declare
# it; the one line it asks for is all it takes.
set -uo pipefail
source=${1:?usage: unclaimed_folder.sh SOURCE_FOLDER}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/CMakeLists.txt" "$source/cmake" "$source/src" "$work/"
mkdir "$work/src/core/newfolder"
printf 'int newFolder() { return 1; }\n' >"$work/src/core/newfolder/new_folder.cpp"

configure() { cmake -S "$work" -B "$work/build" -G Ninja -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF 2>&1; }

if out=$(configure); then
    echo "FAIL the configure took src/core/newfolder, which no library claims"
    exit 1
fi
want='src/core/newfolder has sources but no library: declare it in src/CMakeLists.txt'
if ! grep -qF "$want" <<<"${out//$'\n'  / }"; then
    printf 'FAIL the configure stopped without saying where to declare the folder:\n%s\n' "$out"
    exit 1
fi

sed -i 's|^tarvo_layer(core/base)$|&\ntarvo_layer(core/newfolder USES core/base)|' "$work/src/CMakeLists.txt"
if ! out=$(configure); then
    printf 'FAIL the declared folder still stops the configure:\n%s\n' "$out"
    exit 1
fi
echo "ok   an undeclared folder stops the configure; its one line declares it"
