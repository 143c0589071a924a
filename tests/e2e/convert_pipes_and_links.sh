#!/usr/bin/env bash
# tarvo-convert and what a path may name besides a file: a pipe or a device is read from
# or written to as it is and never replaced, a link keeps pointing at its file, a
# read-only file is refused. Nothing here may wait for ever: every pipe is opened so that
# the other end is there, or let go afterwards.
set -uo pipefail

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
convert="$TARVO_BIN/tarvo-convert"
example="$TARVO_FIXTURES/encoding/worked-example"
want="$example/listing-mode0.txt"

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
type_of() { stat -c %F "$1" 2>/dev/null || echo missing; }

# Reading a pipe: refused at once. A writer waits on it with a whole sprite file, so a
# reader that opened it would get one and succeed.
mkfifo in.spt
cat "$example/sprite.spt" > in.spt &
writer=$!
"$convert" listing in.spt > out 2> err
status=$?
# Opened both ways the pipe never waits, and lets the writer go if nobody read.
exec {release}<> in.spt
wait "$writer"
exec {release}<&-
if [ "$status" -eq 1 ] && grep -qF "in.spt: is not a regular file" err && [ ! -s out ]; then
    ok "a pipe as input is refused"
else
    fail "a pipe as input: status $status, stderr: $(cat err)"
fi
[ -p in.spt ] || fail "the input pipe is gone"

# Writing a pipe that a reader holds open: the listing goes through the pipe.
mkfifo out.asm
exec {reader}<> out.asm
"$convert" listing "$example/sprite.spt" -o out.asm 2> err
status=$?
if [ -p out.asm ]; then
    head -c "$(wc -c < "$want")" <&"$reader" > got
    if [ "$status" -eq 0 ] && cmp -s got "$want"; then
        ok "a pipe as output gets the listing and stays a pipe"
    else
        fail "a pipe as output: status $status, stderr: $(cat err)"
    fi
else
    fail "a pipe as output was replaced by a $(type_of out.asm)"
fi
exec {reader}<&-

# A pipe nobody reads: refused at once, not waited on.
mkfifo lonely.asm
"$convert" listing "$example/sprite.spt" -o lonely.asm 2> err
status=$?
[ "$status" -eq 1 ] && grep -qF "nothing reads from it" err || fail "a pipe without reader: status $status, stderr: $(cat err)"
[ -p lonely.asm ] && ok "a pipe without reader is refused and stays" || fail "a pipe without reader became a $(type_of lonely.asm)"

# A character device, as /dev/null, in a private mount namespace of our own so that a
# fault can never touch the machine's: it gets the bytes and stays a device.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2> /dev/null; then
    CONVERT="$convert" SPRITE="$example/sprite.spt" unshare -m --propagation private bash -c '
        mount -t tmpfs tmpfs /dev || exit 3
        mknod -m 666 /dev/null c 1 3 || exit 3
        mknod -m 666 /dev/full c 1 7 || exit 3
        "$CONVERT" listing "$SPRITE" -o /dev/null || exit 1
        [ -c /dev/null ] || exit 2
        "$CONVERT" listing "$SPRITE" -o /dev/full 2> /dev/null && exit 4
        [ -c /dev/full ] || exit 5
        ln -s /proc/self/fd/1 /dev/stdout || exit 3
        printf "head\r\n" > /dev/all.asm
        "$CONVERT" listing "$SPRITE" -o /dev/stdout >> /dev/all.asm || exit 7
        [ -L /dev/stdout ] || exit 8
        [ "$(head -n 1 /dev/all.asm)" = $'"'"'head\r'"'"' ] && [ "$(wc -l < /dev/all.asm)" -eq 4 ] || exit 9
        rm /dev/all.asm
        [ "$(ls -A /dev | wc -l)" -eq 3 ] || exit 6
        exit 0'
    status=$?
    case $status in
        0) ok "-o /dev/null writes to the device, which stays a device; /dev/full says it is full; -o /dev/stdout >> FILE appends" ;;
        3) echo "skip: no device nodes in a private /dev here" ;;
        *) fail "-o /dev/null or /dev/full in a private namespace: step $status" ;;
    esac
else
    echo "skip: -o /dev/null in a private mount namespace needs root"
fi

# Standard output named by its descriptor and sent to a file: the file gets the listing
# after what it held. (/dev/stdout, a link to it, is tried in the private /dev above.)
printf 'head\r\n' > all.asm
"$convert" listing "$example/sprite.spt" -o /proc/self/fd/1 >> all.asm 2> err || fail "-o /proc/self/fd/1: $(cat err)"
{ printf 'head\r\n'; cat "$want"; } > all.want
cmp -s all.asm all.want && ok "-o /proc/self/fd/1 >> FILE appends" || fail "-o /proc/self/fd/1 >> FILE gave: $(head -c 80 all.asm)"

# A symbolic link, and a chain of them: the file at the end changes, the links stay.
mkdir real
printf 'old\r\n' > real/listing.asm
ln -s real/listing.asm link.asm
ln -s link.asm chain.asm
for name in link.asm chain.asm; do
    rm -f real/listing.asm
    printf 'old\r\n' > real/listing.asm
    "$convert" listing "$example/sprite.spt" -o "$name" 2> err || fail "-o $name: $(cat err)"
    if [ -L "$name" ] && [ -L link.asm ] && cmp -s real/listing.asm "$want"; then
        ok "-o $name writes through the link"
    else
        fail "-o $name: $name is a $(type_of "$name"), real/listing.asm is $(cat real/listing.asm | head -c 40)"
    fi
done
[ -z "$(ls -A . real | grep '^\.tarvo-')" ] || fail "a temporary was left: $(ls -A . real)"

# A read-only file: refused with the reason, kept byte for byte, root or not.
printf 'keep\r\n' > ro.asm
chmod 444 ro.asm
"$convert" listing "$example/sprite.spt" -o ro.asm 2> err
status=$?
if [ "$status" -eq 1 ] && grep -qF "read-only" err && [ "$(cat ro.asm)" = $'keep\r' ]; then
    ok "a read-only output is refused and kept"
else
    fail "a read-only output: status $status, stderr: $(cat err), content: $(head -c 40 ro.asm)"
fi

# Output names up to the longest a folder takes.
for length in 229 240 255; do
    name=$(printf 'n%.0s' $(seq 1 $((length - 4)))).asm
    if "$convert" listing "$example/sprite.spt" -o "$name" 2> err && cmp -s "$name" "$want"; then
        ok "an output name of $length bytes"
    else
        fail "an output name of $length bytes: $(cat err)"
    fi
    rm -f "$name"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
