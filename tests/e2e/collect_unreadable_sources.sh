#!/usr/bin/env bash
# collect-map and collect-blocks over a folder where a source's name holds no readable
# file: a folder, a pipe (with no writer: nothing may wait on it), a link to nothing, a
# link loop, a device, a file we may not read. Each is left out as a missing source, the
# command still succeeds, and each is named once on standard error.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/support/assemble.sh"
cd "$work"
mkdir asm
printf 'mapa000  db 1,2\r\n' > asm/map000.asm
printf 'bloq000  db 0,0,0,0\r\n' > asm/bloq000.asm
printf 'db &C0,&0C\r\n' > asm/subb000.asm

# NAME: what stands there; every one of them is a source the commands read.
mkdir asm/map001.asm
mkfifo asm/bloq001.asm
ln -s nowhere.asm asm/subb001.asm
ln -s subb003.asm asm/subb002.asm
ln -s subb002.asm asm/subb003.asm
ln -s /dev/null asm/map002.asm
printf 'bloq004  db 4,4,4,4\r\n' > asm/bloq004.asm
chmod 000 asm/bloq004.asm
unreadable=(map001 bloq001 subb001 subb002 subb003 map002)
# Whoever may read anything reads it: then it is no case here.
if [ ! -r asm/bloq004.asm ]; then unreadable+=(bloq004); fi

for command in collect-map collect-blocks; do
    status=0
    timeout 20 "$convert" "$command" asm 2> err || status=$?
    if [ "$status" -ne 0 ]; then
        fail "$command: exit $status (124: it waited on the pipe): $(cat err)"
        continue
    fi
    for name in "${unreadable[@]}"; do
        # collect-blocks reads no screen file.
        if [ "$command" = collect-blocks ] && [ "${name#map}" != "$name" ]; then
            ! grep -q "$name" err || fail "$command names $name, which it does not read"
            continue
        fi
        [ "$(grep -c "^tarvo-convert: asm/$name.asm: warning: .*; left out$" err)" -eq 1 ] &&
            ok "$command names asm/$name.asm once" || fail "$command on $name: $(cat err)"
    done
    grep -q "asm/map001.asm: warning: is a folder, not a file" err ||
        [ "$command" = collect-blocks ] || fail "$command: the folder's reason: $(cat err)"
    grep -q "asm/subb001.asm: warning: is a link to a file that does not exist" err ||
        fail "$command: the dangling link's reason: $(cat err)"
    ! grep -q "000" err || fail "$command names a source it read: $(cat err)"
done

# Left out as missing sources are: the files hold only what could be read.
"$convert" collect-map asm 2> /dev/null
[ "$(cat asm/mapas.asm)" = $'mapa000  db 1,2\r' ] && ok "mapas.asm holds the screen that was read" ||
    fail "mapas.asm: $(od -c asm/mapas.asm | head)"
if [ ! -r asm/bloq004.asm ] && grep -q "bloq004" asm/bloques.asm; then
    fail "an unreadable block was collected"
fi
finish
