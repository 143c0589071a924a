#!/usr/bin/env bash
# The rooms of the source tree and what each may include, checked on every source file:
# core the standard library (and the system's calls) only; the command line and the PNG
# reader no Qt; the documents no window and no widget; the platform layer no window and
# no document; a window its own folder, the documents and the platform layer, never
# another window or the frame. A file that breaks a rule is named with its line.
set -uo pipefail
src=${1:?usage: includes.sh SRC_FOLDER}
cd "$src" || exit 1
windows=(sprite files palette bank blocks mapper import asic)
failed=0

# Lines of the files under FOLDER that include something matching PATTERN (grep -E).
breaks() { # WHY FOLDER PATTERN
    local why=$1 folder=$2 pattern=$3 found
    found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" "$folder")
    if [ -n "$found" ]; then
        printf 'FAIL %s:\n%s\n' "$why" "$found"
        failed=1
    fi
}

qt='<Q[A-Za-z]'
breaks "core includes only the standard library and itself" core \
    "(\"(ui|cli|picture|png|app)/|$qt|<png\\.h>|<zlib\\.h>|<libdeflate\\.h>)"
breaks "tarvo-convert links no Qt" cli "($qt|\"ui/|\"picture/)"
breaks "the PNG reader is libpng's, not Qt's" png "($qt|\"ui/)"
window_list=$(IFS='|'; echo "${windows[*]}")
breaks "the documents show in windows, they know none" ui/documents \
    "(\"ui/($window_list|frame)/|<QWidget>|<QApplication>|<QtWidgets)"
breaks "the platform layer includes no window" ui/shell "\"ui/($window_list|frame|documents)/"
for w in "${windows[@]}"; do
    others=$(printf '%s\n' "${windows[@]}" frame | grep -vx "$w" | paste -sd'|')
    breaks "the window folder $w includes no other window" "ui/$w" "\"ui/($others)/"
done

[ "$failed" -eq 0 ] && echo "ok   every folder includes only what it may"
exit "$failed"
