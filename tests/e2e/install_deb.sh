#!/usr/bin/env bash
# The Debian package, made by CPack from this build as `cpack -G DEB` makes it: its
# control fields, its exact file list, and the programs unpacked into a scratch root with
# `dpkg -x`, where tarvo-convert reads a BMP through the module it finds under lib/tarvo
# (pasmo checks the bytes), the manual pages are those of the programs, and the menu entry
# validates and names what the package installs.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
source "$here/support/bmp.sh"
for tool in cpack dpkg-deb desktop-file-validate; do
    command -v "$tool" > /dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
build=$(cd "$TARVO_BIN/.." && pwd)
[ -f "$build/CPackConfig.cmake" ] || { echo "no CPackConfig.cmake in $build" >&2; exit 1; }
cd "$work"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > cpack.log 2>&1 ||
    { cat cpack.log >&2; echo "cpack failed" >&2; exit 1; }
debs=("$work"/out/tarvo_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { ls "$work/out" >&2; echo "no one tarvo_*.deb" >&2; exit 1; }
deb=${debs[0]}
version=$("$TARVO_BIN/tarvo-convert" --version | cut -d' ' -f2)
[ "$(basename "$deb")" = "tarvo_${version}_$(dpkg --print-architecture).deb" ] &&
    ok "the package is named as apt install ./tarvo_*.deb finds it" || fail "package name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvo ] && ok "the package is tarvo" || fail "Package: $(field Package)"
description=$(field Description)
[ "$(wc -l <<< "$description")" -gt 1 ] && ! grep -q '^ *;' <<< "$description" &&
    ok "the package has a summary and a description" || fail "Description: $description"
# Each library the programs link, as Debian 12 names its package, and the platform
# plugins without which no window opens.
depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libpng16-16 libtinyxml2-9 \
              zlib1g libc6 qt6-qpa-plugins; do
    grep -Eq "(^|, )$needed( |,|$)" <<< "$depends" && ok "it depends on $needed" ||
        fail "no $needed in Depends: $depends"
done

# apt resolves every dependency by the names of this system's packages.
apt-get install --simulate "$deb" > apt.log 2>&1 && grep -q '^Inst tarvo ' apt.log &&
    ok "apt install takes the package" || { fail "apt install --simulate refuses the package"; cat apt.log >&2; }

# Exactly these files: nothing of the build (static libraries, test programs) comes along.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort > files
cat > want <<'LIST'
-rw-r--r-- root/root ./usr/lib/tarvo/tarvo-convert-pictures.so
-rw-r--r-- root/root ./usr/share/applications/tarvo.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/tarvo.svg
-rw-r--r-- root/root ./usr/share/man/man1/tarvo-convert.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/tarvo.1.gz
-rwxr-xr-x root/root ./usr/bin/tarvo
-rwxr-xr-x root/root ./usr/bin/tarvo-convert
LIST
sort want > want.sorted
diff want.sorted files > files.diff && ok "the package holds the programs, the picture module, the menu entry, the icon and the pages" ||
    { fail "the package's files differ from the expected ones"; cat files.diff >&2; }

root=$work/root
dpkg -x "$deb" "$root"
for program in tarvo tarvo-convert tarvo-convert-pictures.so; do
    file=$(find "$root/usr" -name "$program" -type f)
    if readelf -d "$file" | grep -Eq 'RPATH|RUNPATH'; then
        fail "$program keeps a run path into the build: $(readelf -d "$file" | grep -E 'RPATH|RUNPATH')"
    else
        ok "$program finds its libraries where the system keeps them"
    fi
done
export ASAN_OPTIONS=detect_leaks=0
[ "$("$root/usr/bin/tarvo-convert" --version)" = "tarvo-convert $version" ] &&
    ok "the installed tarvo-convert runs" || fail "installed tarvo-convert --version"
[ "$("$root/usr/bin/tarvo" --version)" = "tarvo $version" ] &&
    ok "the installed tarvo runs" || fail "installed tarvo --version"

# The installed editor opens its window and stays open until it is stopped.
status=0
HOME=$work XDG_CONFIG_HOME=$work/config timeout 8 "$root/usr/bin/tarvo" > tarvo.log 2>&1 || status=$?
[ "$status" -eq 124 ] && ok "the installed tarvo opens its window" ||
    { fail "the installed tarvo ended with status $status"; cat tarvo.log >&2; }

# A BMP, read by Qt's readers in the module, which is not beside the program here but
# under lib/tarvo.
four_ink_bmp four.bmp
"$root/usr/bin/tarvo-convert" import four.bmp --mode 1 --width 8 --height 2 --table ideal \
    --palette auto -o four.asm
printf '\x02\x02\x33\xC3\x33\xC3' > four-want.bin
assembles_to "the installed tarvo-convert reads a BMP through the module in lib/tarvo" \
    four.asm four.bin four-want.bin
# Without the module in either place, the refusal names both.
rm "$root/usr/lib/tarvo/tarvo-convert-pictures.so"
status=0
"$root/usr/bin/tarvo-convert" import four.bmp --mode 1 --width 8 --height 2 -o gone.asm 2> err ||
    status=$?
[ "$status" -eq 1 ] && [ ! -e gone.asm ] &&
    grep -q "usr/bin/tarvo-convert-pictures.so nor .*usr/lib/tarvo/tarvo-convert-pictures.so exists" err &&
    ok "without the module, the refusal names both places it looks in" ||
    fail "no module: status $status, $(cat err)"

for program in tarvo tarvo-convert; do
    page=$(gzip -dc "$root/usr/share/man/man1/$program.1.gz" | sed 's/\\-/-/g')
    grep -q "^\.TH ${program^^} \"1\"" <<< "$page" && grep -q -- '--version' <<< "$page" &&
        ok "the manual page of $program is made from its --help" || fail "manual page of $program"
done
# The page of tarvo-convert lists each command its --help lists.
for command in $("$TARVO_BIN/tarvo-convert" --help | sed -n 's/^  tarvo-convert \([a-z-]*\) .*/\1/p'); do
    gzip -dc "$root/usr/share/man/man1/tarvo-convert.1.gz" | sed 's/\\-/-/g' |
        grep -q "tarvo-convert $command" || fail "the manual page lacks the command $command"
done

entry=$root/usr/share/applications/tarvo.desktop
desktop-file-validate "$entry" > validate.log 2>&1 && [ ! -s validate.log ] &&
    ok "the menu entry validates" || { fail "the menu entry does not validate"; cat validate.log >&2; }
exec_line=$(sed -n 's/^Exec=//p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$root/usr/bin/${exec_line%% *}" ] && ok "the menu entry runs a program the package installs" ||
    fail "Exec=$exec_line is not in /usr/bin"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] &&
    ok "the menu entry's icon is installed" || fail "no icon $icon in hicolor"

finish
