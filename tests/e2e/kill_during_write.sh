#!/usr/bin/env bash
# tarvo-convert killed (SIGKILL) while it writes a large output: the output file is always
# either the old one or the complete new one, never a part, and the next write to the
# folder leaves none of our temporaries or lock files behind.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
convert="$TARVO_BIN/tarvo-convert"

lanes=4          # runs killed side by side
kills_per_lane=8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
source "$here/support/kill_loop.sh"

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

printf '1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n' > any.pal

# lane K: runs tarvo-convert again and again in its own folder, killing each run; writes
# to lane-K.log per run what the output was (old, new, or what else), how many
# temporaries the kill left named, and what of ours the next write to the folder left.
lane() {
    local k=$1
    local dir="$work/lane-$k" i
    mkdir -p "$dir/out"
    for ((i = 0; i < kills_per_lane; i++)); do
        local n=$((k * kills_per_lane + i))
        cp old.asm "$dir/out/OUT.asm"
        kill_run "$n" "$full_ms" "$dir/out" "$dir/out/OUT.asm" \
            "$convert" bank BIG.spb --mask -o "$dir/out/OUT.asm"
        if [ ! -f "$dir/out/OUT.asm" ]; then
            echo "run $n: OUT.asm is gone"
        elif cmp -s "$dir/out/OUT.asm" old.asm; then
            echo old
        elif cmp -s "$dir/out/OUT.asm" expected/OUT.asm; then
            echo new
        else
            echo "run $n: OUT.asm is $(wc -c < "$dir/out/OUT.asm") bytes, neither file"
        fi
        echo "left $(names_left "$dir/out" | grep -c '^\.tarvo-')"
        # Any write to the folder tidies what a killed one left.
        "$convert" palette any.pal -o "$dir/out/other.asm" > /dev/null
        rm -f "$dir/out/other.asm"
        local after
        after=$(names_left "$dir/out")
        [ -z "$after" ] || echo "after run $n: the next write left ${after//$'\n'/ }"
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
     "temporary files named when killed: $leftovers"
failures=0
if [ "$runs" -ne $((lanes * kills_per_lane)) ]; then
    echo "FAIL only $runs of $((lanes * kills_per_lane)) runs reported" >&2
    failures=1
fi
if grep -E '^(after )?run ' all.log >&2; then
    failures=1
fi
exit $failures
