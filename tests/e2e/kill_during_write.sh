#!/usr/bin/env bash
# tarvo-convert killed (SIGKILL) while it writes a large output: the output file is always
# either the old one or the complete new one, never a part.
set -uo pipefail

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
convert="$TARVO_BIN/tarvo-convert"

lanes=4          # runs killed side by side
kills_per_lane=8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
shopt -s nullglob dotglob

# The biggest bank there is: 100 entries of 70 x 40, with the mask about 1 MB of listing.
awk 'BEGIN {
    ORS = "\r\n"
    print 100
    print "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11"
    for (e = 1; e <= 100; e++) {
        print "sprite" e
        print "70,40"
        for (r = 0; r < 40; r++) {
            line = ""
            for (c = 0; c < 70; c++)
                line = line (c ? "," : "") ((e * 7 + r * 3 + c) % 17)
            print line
        }
    }
}' > BIG.spb

printf 'old listing, kept\r\n' > old.asm
mkdir expected
start=$(date +%s%N)
if ! "$convert" bank BIG.spb --mask -o expected/OUT.asm 2> err; then
    echo "FAIL the complete run failed: $(cat err)" >&2
    exit 1
fi
full_ms=$(( ($(date +%s%N) - start) / 1000000 + 1 ))
if [ "$(wc -c < expected/OUT.asm)" -lt 1000000 ]; then
    echo "FAIL the output is not large: $(wc -c < expected/OUT.asm) bytes" >&2
    exit 1
fi

# A timed wait without a process per wait: a read on a pipe nobody writes to.
exec {tick}<> <(:)
nap() { read -r -t "$1" -u "$tick" _ || true; }

# lane K: runs tarvo-convert again and again in its own folder, killing each run; writes
# to lane-K.log per run what the output was (old, new, or what else) and how many files
# the run left beside it.
lane() {
    local k=$1
    local dir="$work/lane-$k" i pid polls delay
    mkdir -p "$dir/out"
    for ((i = 0; i < kills_per_lane; i++)); do
        local n=$((k * kills_per_lane + i))
        cp old.asm "$dir/out/OUT.asm"
        touch "$dir/ref"
        "$convert" bank BIG.spb --mask -o "$dir/out/OUT.asm" 2> /dev/null &
        pid=$!
        if ((n % 3 == 0)); then
            # Anywhere in the run, from its start to a little past its usual end.
            local ms=$(( (n * 37 % 100) * full_ms * 12 / 1000 ))
            nap "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
        else
            # Just after the write begins: a file beside the output, or the output changed.
            for ((polls = 0; polls < 30000; polls++)); do
                local entries=("$dir/out"/*)
                if ((${#entries[@]} != 1)) || [[ "$dir/out/OUT.asm" -nt "$dir/ref" ]]; then
                    break
                fi
                nap 0.001
            done
            delay=$(( (n * 7) % 9 ))
            ((delay > 0)) && nap "0.00$delay"
        fi
        kill -KILL "$pid" 2> /dev/null
        wait "$pid" 2> /dev/null
        if [ ! -f "$dir/out/OUT.asm" ]; then
            echo "run $n: OUT.asm is gone"
        elif cmp -s "$dir/out/OUT.asm" old.asm; then
            echo old
        elif cmp -s "$dir/out/OUT.asm" expected/OUT.asm; then
            echo new
        else
            echo "run $n: OUT.asm is $(wc -c < "$dir/out/OUT.asm") bytes, neither file"
        fi
        # What a killed run leaves beside the output cannot be cleaned by it.
        local left=("$dir/out"/*)
        echo "left $((${#left[@]} - 1))"
        find "$dir/out" -mindepth 1 ! -name OUT.asm -delete
    done > "$work/lane-$k.log"
}

for ((k = 0; k < lanes; k++)); do
    lane "$k" &
done
wait

cat lane-*.log > all.log
runs=$(grep -cE '^(old|new|run )' all.log)
old=$(grep -c '^old$' all.log)
new=$(grep -c '^new$' all.log)
leftovers=$(awk '/^left / { n += $2 } END { print n + 0 }' all.log)
echo "killed $runs runs of about ${full_ms} ms: old file kept $old, complete new file $new;" \
     "temporary files left by a kill: $leftovers"
failures=0
if [ "$runs" -ne $((lanes * kills_per_lane)) ]; then
    echo "FAIL only $runs of $((lanes * kills_per_lane)) runs reported" >&2
    failures=1
fi
if grep '^run ' all.log >&2; then
    failures=1
fi
exit $failures
