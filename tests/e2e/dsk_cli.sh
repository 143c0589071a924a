#!/usr/bin/env bash
# tarvo-convert dsk from a shell: its forms and options, the names it takes, and the
# refusals, each of which leaves the disk it was given as it was.
set -uo pipefail
source "$(dirname "$0")/support/harness.sh"
cd "$work"

run() { # WANT_STATUS ARGS...
    local want=$1
    shift
    "$convert" "$@" > out 2> err
    local got=$?
    [ "$got" = "$want" ] || { fail "tarvo-convert $* exited $got, not $want; stderr: $(cat err)"; return 1; }
    echo "ok   tarvo-convert $* -> $want"
}
err_has() { grep -qF -- "$1" err || fail "stderr lacks '$1': $(cat err)"; }
out_has() { grep -qE -- "$1" out || fail "stdout lacks /$1/: $(cat out)"; }
unchanged() { cmp -s "$1" "$1.orig" || fail "$1 was changed"; }

head -c 16384 /dev/zero > screen.bin
printf '10 PRINT"HI"\r\n' > loader.bas

run 0 dsk --help && out_has '^usage: tarvo-convert dsk'
run 0 --help && out_has '^  tarvo-convert dsk '

# ---- addresses in every form, and the listing

for form in '&8000' '#8000' 0x8000 32768; do
    run 0 dsk -o a.dsk --load "$form" --exec '&8010' screen.bin loader.bas &&
        run 0 dsk --list a.dsk && out_has '^SCREEN.BIN +16512 +binary +&8000 +&8010$' &&
        out_has '^LOADER.BAS +14 +ASCII$' && out_has '^2 files, 160 KiB free$'
done
run 0 dsk -o a.dsk --load 0x4000 screen.bin && run 0 dsk --list a.dsk &&
    out_has '^SCREEN.BIN +16512 +binary +&4000 +&4000$'
for bad in '&10000' 65536 -1 '&' 0x 12ab '#G0' ''; do
    run 2 dsk -o bad.dsk --load "$bad" screen.bin && err_has "--load takes an address"
done
run 2 dsk -o bad.dsk --exec 'x' screen.bin && err_has "--exec takes an address"
[ ! -e bad.dsk ] || fail "a refused address wrote a disk"

# ---- names

cp screen.bin 'odd=name.bin'
run 0 dsk -o names.dsk screen.bin=title.scr 'odd=name.bin=PART.BIN' loader.bas=RUN
run 0 dsk --list names.dsk && out_has '^TITLE.SCR ' && out_has '^PART.BIN ' && out_has '^RUN +14 +ASCII$'
cp screen.bin 'a long name.bin'
for bad in 'screen.bin=NINECHARS.BIN' 'screen.bin=A.BINX' 'screen.bin=A B.BIN' 'screen.bin=A*.BIN' \
    'screen.bin=' 'a long name.bin'; do
    run 2 dsk -o names.dsk "$bad" && err_has "is not a CPC file name"
done
cp names.dsk names.dsk.orig

# ---- taking files out

run 0 dsk --extract names.dsk title.scr -o got.scr
[ "$(stat -c %s got.scr)" = 16512 ] && tail -c +129 got.scr | cmp -s - screen.bin || fail "TITLE.SCR came out wrong"
run 0 dsk --extract names.dsk RUN -o - && cmp -s out loader.bas || fail "RUN came out wrong on standard output"
run 1 dsk --extract names.dsk missing.bin -o got && err_has "holds no file MISSING.BIN"
run 2 dsk --extract names.dsk 'A*' -o got && err_has "is not a CPC file name"
run 2 dsk --extract names.dsk TITLE.SCR && err_has "no output given"
run 2 dsk --extract names.dsk -o got && err_has "no file name given"
run 2 dsk --extract names.dsk TITLE.SCR --add -o got && err_has "--extract takes a file out"
run 2 dsk --list names.dsk -o x.dsk && err_has "--list takes the disk alone"
run 2 dsk --list names.dsk screen.bin && err_has "--list takes the disk alone"
run 2 dsk screen.bin && err_has "no disk given"
run 2 dsk -o names.dsk --add && err_has "no files given to add"
unchanged names.dsk

# ---- refusals write nothing

run 1 dsk -o names.dsk --add screen.bin=TITLE.SCR && err_has "the disk already holds TITLE.SCR" &&
    err_has "nothing was written"
unchanged names.dsk
run 1 dsk -o names.dsk screen.bin=X.BIN loader.bas=X.BIN && err_has "X.BIN is given twice"
unchanged names.dsk
for i in 0 1 2 3 4 5 6 7 8 9 10; do cp screen.bin "f$i.bin"; done
run 1 dsk -o names.dsk f0.bin f1.bin f2.bin f3.bin f4.bin f5.bin f6.bin f7.bin f8.bin f9.bin f10.bin &&
    err_has "the disk is full: the files need 187 KiB, 178 KiB are free"
unchanged names.dsk
run 0 dsk -o full.dsk f0.bin f1.bin f2.bin f3.bin f4.bin f5.bin f6.bin f7.bin f8.bin f9.bin
cp full.dsk full.dsk.orig
run 1 dsk -o full.dsk --add f10.bin && err_has "the disk is full: the files need 17 KiB, 8 KiB are free"
unchanged full.dsk
: > tiny
names=()
for i in $(seq 1 65); do names+=("tiny=T$i"); done
run 1 dsk -o names.dsk "${names[@]}" && err_has "the disk's directory is full: the files need 65 of its entries, 64 are free"
unchanged names.dsk
run 0 dsk -o many.dsk "${names[@]:0:64}" && run 0 dsk --list many.dsk && out_has '^64 files, 114 KiB free$'
run 1 dsk -o names.dsk --add missing.bin && err_has "missing.bin"
unchanged names.dsk
run 1 dsk -o nowhere.dsk --add screen.bin && err_has "nowhere.dsk"
[ ! -e nowhere.dsk ] || fail "--add onto no disk wrote one"
head -c 200000 /dev/zero > huge.bin
run 1 dsk -o names.dsk huge.bin && err_has "huge.bin: is too large"
unchanged names.dsk

# ---- damaged disks: the reason, for --list, --extract and --add alike

head -c 100000 names.dsk > cut.dsk
cp names.dsk long.dsk && printf 'x' >> long.dsk
perl -pe 'BEGIN { binmode STDIN; binmode STDOUT; $/ = \1 } $_ = "\x14" if $. == 0x34 + 6' names.dsk > table.dsk
printf 'not a disk at all, but long enough to hold the header of one %0200d' 0 > text.dsk
for c in "cut.dsk:is cut short" "long.dsk:goes on past the tracks" "table.dsk:is cut short" \
    "text.dsk:is not a CPC disk image"; do
    disk=${c%%:*} reason=${c#*:}
    cp "$disk" "$disk.orig"
    run 1 dsk --list "$disk" && err_has "$disk: $reason"
    run 1 dsk --extract "$disk" TITLE.SCR -o got && err_has "$reason"
    run 1 dsk -o "$disk" --add loader.bas=NEW.BAS && err_has "$reason"
    unchanged "$disk"
done

finish
