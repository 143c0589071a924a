#!/usr/bin/env bash
# What the configure refuses, each with a message saying where to look, and the one line
# that declares a new folder.
set -uo pipefail
source=${1:?usage: configure.sh SOURCE_FOLDER}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Configures a fresh copy of the tree after EDIT (a shell command run in the copy).
configure() { # EDIT
    rm -rf "$work/tree"
    mkdir "$work/tree"
    cp -r "$source/CMakeLists.txt" "$source/cmake" "$source/src" "$work/tree/"
    (cd "$work/tree" && eval "$1") || { echo "FAIL the edit itself failed: $1"; return 2; }
    cmake -S "$work/tree" -B "$work/tree/build" -G Ninja -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF 2>&1
}

new_folder='mkdir src/core/newfolder && echo "int newFolder() { return 1; }" >src/core/newfolder/new_folder.cpp'
declare_it='sed -i "s|^tarvo_layer(core/base)\$|&\ntarvo_layer(core/newfolder USES core/base)|" src/CMakeLists.txt'

# EDIT | what the configure must say
refusals=(
    "$new_folder|src/core/newfolder has sources but no library: declare it in src/CMakeLists.txt"
    "sed -i 's|^tarvo_window(ui/mapper USES core/mapper|& ui/blocks|' src/CMakeLists.txt|src/ui/mapper uses the window folder ui/blocks"
    "sed -i 's|^tarvo_layer(core/mapper USES core/blocks|& QT Core|' src/CMakeLists.txt|core uses the standard library only"
    "sed -i 's|^tarvo_layer(core/export USES core/files|& core/sheets|' src/CMakeLists.txt|src/core/export uses core/sheets, which is not declared above it"
)
for refusal in "${refusals[@]}"; do
    edit=${refusal%|*}
    want=${refusal##*|}
    if out=$(configure "$edit"); then
        echo "FAIL the configure took: $edit"
        failed=1
    elif ! grep -qF "$want" <<<"$(tr '\n' ' ' <<<"$out" | tr -s ' ')"; then
        printf 'FAIL the configure stopped without "%s":\n%s\n' "$want" "$out"
        failed=1
    else
        echo "ok   refused: $want"
    fi
done

if ! out=$(configure "$new_folder && $declare_it"); then
    printf 'FAIL the declared folder still stops the configure:\n%s\n' "$out"
    failed=1
else
    echo "ok   a new folder is declared by its one line"
fi
exit "$failed"
