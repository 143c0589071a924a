# shellcheck shell=bash
# Sourced by the e2e scripts that kill tarvo-convert (SIGKILL) while it writes. Gives nap,
# kill_run and names_left, and sets nullglob, which they rely on. COMMAND is a program,
# not a shell function: the kill must reach the program itself.
shopt -s nullglob

# A timed wait without a process per wait: a read on a pipe nobody writes to.
exec {tick}<> <(:)
nap() { read -r -t "$1" -u "$tick" _ || true; }

# Starts COMMAND in the background and kills it. A third of the runs (by N) die at a
# moment anywhere in FULL_MS milliseconds, the usual time of a whole run, or a little
# past it; the others just after the write began (a name of ours appears in WATCH, or
# FIRST, the first file written, changes), 0 to 8 ms later.
kill_run() { # N FULL_MS WATCH FIRST COMMAND...
    local n=$1 full_ms=$2 watch=$3 first=$4 pid polls
    shift 4
    local ref="$watch/../.kill-ref-$BASHPID"
    touch "$ref"
    "$@" 2> /dev/null &
    pid=$!
    if ((n % 3 == 0)); then
        local ms=$(( (n * 37 % 100) * full_ms * 12 / 1000 ))
        nap "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    else
        local ours
        for ((polls = 0; polls < 30000; polls++)); do
            ours=("$watch"/.tarvo*)
            if ((${#ours[@]} > 0)) || [[ "$first" -nt "$ref" ]]; then
                break
            fi
            nap 0.001
        done
        local delay=$(( (n * 7) % 9 ))
        ((delay > 0)) && nap "0.00$delay"
    fi
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    rm -f "$ref"
}

# The names of ours in FOLDER (temporaries, journals, the lock file), one per line.
names_left() { # FOLDER
    local left=("$1"/.tarvo*)
    ((${#left[@]} == 0)) || printf '%s\n' "${left[@]##*/}"
}
