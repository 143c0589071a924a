#!/usr/bin/env bash
# Writes that promise both files or neither, killed (SIGKILL) at random moments and run
# 32 at once: `import --palette-out` and `collect-blocks`, and `collect-map`'s three
# files. Each run's input differs, so that the two files of a pair tell which run wrote
# them. After the next write to the folder (any write settles what a killed one left),
# every pair must be of one run, every file old or new and whole, and none of our
# temporaries, journals or lock files may be left.
# shellcheck disable=SC2317 # the lanes call their parts by name
set -uo pipefail

: "${TARVO_BIN:?TARVO_BIN must name the folder of the built programs}"
: "${TARVO_FIXTURES:?TARVO_FIXTURES must name the fixtures folder}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
convert="$TARVO_BIN/tarvo-convert"
picture="$TARVO_FIXTURES/import/screen16.png"

lanes=4 # runs killed side by side, each lane in its own folder
imports_per_lane=20
blocks_per_lane=15
maps_per_lane=10
rounds_at_once=4
writers_at_once=32

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
shopt -s nullglob
source "$here/support/kill_loop.sh"

failures=0
fail() { echo "FAIL $*" >&2; failures=$((failures + 1)); }

ms_now() { echo $(( $(date +%s%N) / 1000000 )); }

# Any write to a folder settles it; this one writes a file of its own and takes it away.
settle() { # FOLDER
    "$convert" palette in/0.pal -o "$1/settle.asm" > /dev/null && rm -f "$1/settle.asm"
}

# A settled folder holds none of our names.
check_clean() { # WHAT FOLDER
    local left
    left=$(names_left "$2")
    [ -z "$left" ] || echo "$1: left after the next write: ${left//$'\n'/ }"
}

# --- import --palette-out -------------------------------------------------------------
# 32 palettes, each its own 16 of the 27 colours (the last five reversed), give 32
# different listings of one picture; a listing is of its run when it is the one its
# palette gives.
mkdir in want
for ((v = 0; v < writers_at_once; v++)); do
    perl -e '$k = shift; @c = map { ($k % 27 + 2 * $_) % 27 } 0 .. 15;
             @c = reverse @c if $k >= 27; print join(",", @c), "\r\n"' "$v" > "in/$v.pal"
done
import_of() { # VARIANT PALETTE_OUT OUT
    "$convert" import "$picture" --width 64 --palette "in/$1.pal" --palette-out "$2" -o "$3"
}
start=$(ms_now)
for ((v = 0; v < writers_at_once; v++)); do
    import_of "$v" "want/$v.pal" "want/$v.asm" 2> "want/$v.err" &
    ((v % 4 == 3)) && wait
done
wait
import_ms=$(( ($(ms_now) - start) * 4 / writers_at_once + 1 ))
declare -A variant_of # a palette's line -> its variant
for ((v = 0; v < writers_at_once; v++)); do
    if ! cmp -s "want/$v.pal" "in/$v.pal"; then
        echo "FAIL a complete import failed: $(cat "want/$v.err")" >&2
        exit 1
    fi
    read -r line < "want/$v.pal"
    variant_of[$line]=$v
done
if [ "$(md5sum want/*.asm | cut -d' ' -f1 | sort -u | wc -l)" -ne "$writers_at_once" ]; then
    echo "FAIL the palettes do not give $writers_at_once different listings" >&2
    exit 1
fi

# The pair in FOLDER: "VARIANT" when the listing is its palette's, what else otherwise.
import_pair() { # FOLDER
    local line v
    if [ ! -f "$1/OUT.pal" ] || [ ! -f "$1/OUT.asm" ]; then
        echo "a file is missing: $(cd "$1" && echo *)"
        return
    fi
    read -r line < "$1/OUT.pal"
    v=${variant_of[$line]-}
    if [ -z "$v" ]; then
        echo "the palette is of no run"
    elif cmp -s "$1/OUT.asm" "want/$v.asm"; then
        echo "$v"
    else
        echo "mixed: the listing is not the one of palette $v"
    fi
}

import_start() { # FOLDER
    cp want/0.pal "$1/OUT.pal"
    cp want/0.asm "$1/OUT.asm"
}
import_kill() { # N FOLDER VARIANT
    kill_run "$1" "$import_ms" "$2" "$2/OUT.pal" "$convert" import "$picture" --width 64 \
        --palette "in/$3.pal" --palette-out "$2/OUT.pal" -o "$2/OUT.asm"
}

# lane K of KIND: runs KIND_kill again and again in its own folder, each time with another
# of VARIANTS inputs, and writes to KIND-K.log per run whether the pair after the next
# write is the old one, the new one, or what else, and what of ours is left.
pair_lane() { # KIND K RUNS VARIANTS
    local kind=$1 k=$2 runs=$3 variants=$4
    local dir="$work/$kind-$k/out" i got before=0
    mkdir -p "$dir"
    "${kind}_start" "$dir"
    for ((i = 0; i < runs; i++)); do
        local n=$((k * runs + i)) v=$(( (k * 7 + i * 3 + 1) % variants ))
        ((v == before)) && v=$(( (v + 1) % variants ))
        "${kind}_kill" "$n" "$dir" "$v"
        echo "named $(names_left "$dir" | grep -c '^\.tarvo-')"
        settle "$dir"
        got=$("${kind}_pair" "$dir")
        if [ "$got" = "$before" ]; then
            echo old
        elif [ "$got" = "$v" ]; then
            echo new
            before=$v
        else
            echo "$kind run $n ($v over $before): $got"
        fi
        check_clean "$kind run $n" "$dir"
    done > "$work/$kind-$k.log"
}

# --- collect-blocks -------------------------------------------------------------------
# 255 sub-blocks that stay, and a block 000 and sub-block 000 that tell the run: "db V"
# in bloques.asm, "&VV" in subbloques.asm.
blocks_variants=8
block_input() { # FOLDER VARIANT
    printf 'bloq000  db %d,1,2,3\r\n' "$2" > "$1/bloq000.asm"
    local r
    for ((r = 0; r < 16; r++)); do printf 'db &%02X,&98\r\n' "$2"; done > "$1/subb000.asm"
}
mkdir -p blocks-base want-blocks
for ((s = 1; s < 256; s++)); do
    for ((r = 0; r < 16; r++)); do printf 'db &%02X,&%02X,&%02X,&%02X\r\n' $s $r $((s ^ r)) 7; done \
        > "blocks-base/$(printf 'subb%03d.asm' $s)"
done
start=$(ms_now)
for ((v = 0; v < blocks_variants; v++)); do
    block_input blocks-base "$v"
    "$convert" collect-blocks blocks-base || { echo "FAIL collect-blocks failed" >&2; exit 1; }
    mv blocks-base/bloques.asm "want-blocks/bloques-$v.asm"
    mv blocks-base/subbloques.asm "want-blocks/subbloques-$v.asm"
done
blocks_ms=$(( ($(ms_now) - start) / blocks_variants + 1 ))

blocks_pair() { # FOLDER
    local line v
    read -r line < "$1/bloques.asm" || true
    v=${line#bloq000  db }
    v=${v%%,*}
    if ! cmp -s "$1/bloques.asm" "want-blocks/bloques-$v.asm" 2> /dev/null; then
        echo "bloques.asm is of no run"
    elif cmp -s "$1/subbloques.asm" "want-blocks/subbloques-$v.asm"; then
        echo "$v"
    else
        echo "mixed: subbloques.asm is not of the run of bloques.asm ($v)"
    fi
}

blocks_start() { # FOLDER
    cp blocks-base/subb*.asm "$1/"
    cp want-blocks/bloques-0.asm "$1/bloques.asm"
    cp want-blocks/subbloques-0.asm "$1/subbloques.asm"
}
blocks_kill() { # N FOLDER VARIANT
    block_input "$2" "$3"
    kill_run "$1" "$blocks_ms" "$2" "$2/bloques.asm" "$convert" collect-blocks "$2"
}

# --- collect-map ----------------------------------------------------------------------
# Three files, each whole or not at all; screen 000 tells the run in mapas.asm.
mkdir -p want-map
map_input() { printf 'mapa000  db %d,1,2\r\n' "$2" > "$1/map000.asm"; }
cp blocks-base/subb*.asm want-map/
block_input want-map 0
start=$(ms_now)
for v in 0 1; do
    map_input want-map "$v"
    "$convert" collect-map want-map || { echo "FAIL collect-map failed" >&2; exit 1; }
    cp want-map/mapas.asm "want-map/mapas-$v"
done
map_ms=$(( ($(ms_now) - start) / 2 + 1 ))

map_lane() {
    local k=$1
    local dir="$work/map-$k/asm" i f
    mkdir -p "$dir"
    cp want-map/*.asm "$dir/"
    for ((i = 0; i < maps_per_lane; i++)); do
        local n=$((k * maps_per_lane + i)) v=$(( (i + 1) % 2 ))
        map_input "$dir" "$v"
        kill_run "$n" "$map_ms" "$dir" "$dir/mapas.asm" "$convert" collect-map "$dir"
        echo "named $(names_left "$dir" | grep -c '^\.tarvo-')"
        settle "$dir"
        cmp -s "$dir/mapas.asm" "want-map/mapas-$v" || cmp -s "$dir/mapas.asm" "want-map/mapas-$((1 - v))" ||
            echo "collect-map run $n: mapas.asm is neither the old nor the new one"
        for f in bloques.asm subbloques.asm; do
            cmp -s "$dir/$f" "want-map/$f" || echo "collect-map run $n: $f is not whole"
        done
        check_clean "collect-map run $n" "$dir"
    done > "$work/map-$k.log"
}

for ((k = 0; k < lanes; k++)); do
    pair_lane import "$k" "$imports_per_lane" "$writers_at_once" &
    pair_lane blocks "$k" "$blocks_per_lane" "$blocks_variants" &
    map_lane "$k" &
done
wait

kills=$((lanes * (imports_per_lane + blocks_per_lane + maps_per_lane)))
cat import-*.log blocks-*.log map-*.log > all.log
named=$(awk '/^named / { n += $2 } END { print n + 0 }' all.log)
echo "killed $kills runs (import ${import_ms} ms, collect-blocks ${blocks_ms} ms," \
     "collect-map ${map_ms} ms a run): pairs old $(grep -c '^old$' all.log)," \
     "new $(grep -c '^new$' all.log); temporaries named when killed: $named"
[ "$(grep -c '^named ' all.log)" -eq "$kills" ] || fail "only $(grep -c '^named ' all.log) of $kills runs reported"
if grep -v -E '^(named [0-9]+|old|new)$' all.log >&2; then
    fail "some killed runs left a mixed pair, a cut file or names of ours"
fi

# --- 32 writers of one pair at once ---------------------------------------------------
mkdir together
for ((round = 0; round < rounds_at_once; round++)); do
    for ((v = 0; v < writers_at_once; v++)); do
        w=$(( (v * 13 + round * 5) % writers_at_once ))
        import_of "$w" together/OUT.pal together/OUT.asm 2> /dev/null &
    done
    wait
    got=$(import_pair together)
    case $got in
        '' | *[!0-9]*) fail "$writers_at_once writers at once, round $round: $got" ;;
    esac
    left=$(names_left together)
    [ -z "$left" ] || fail "$writers_at_once writers at once left ${left//$'\n'/ }"
done
echo "$rounds_at_once rounds of $writers_at_once writers of one pair at once"

exit $((failures > 0))
