#!/usr/bin/env bash
# Runs every fuzz target in the given folder for a bounded time. A crash fails the run.
# Seeds come from fuzz/corpus/<target>/ when it exists; new inputs go to a scratch copy.
# Each target's final statistics (runs, runs per second, new inputs, peak memory) are printed.
# Targets run side by side, ZARN_JOBS at a time (default: one per core); each uses
# one core, and the reports come out in name order whatever finishes first.
set -euo pipefail
bin_dir=$1
seconds=${2:-20}
pattern=${3:-} # an extended regular expression: only the targets whose names match run
jobs=${ZARN_JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one target; its exit status is the target's.
run_one() {
    local target=$1 name corpus
    name=$(basename "$target")
    corpus="$scratch/$name"
    mkdir -p "$corpus"
    if [ -d "$here/corpus/$name" ]; then cp -r "$here/corpus/$name/." "$corpus/"; fi
    mkdir -p "$scratch/$name.work"
    (cd "$scratch/$name.work" && "$target" -max_total_time="$seconds" -print_final_stats=1 \
        -max_len=4096 -rss_limit_mb=2048 "$corpus" 2>"$scratch/$name.log")
}

names=()
running=0
for target in "$bin_dir"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    if [ -n "$pattern" ] && ! grep -qE -- "$pattern" <<<"$name"; then continue; fi
    names+=("$name")
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    (if run_one "$target"; then echo 0; else echo 1; fi >"$scratch/$name.status") &
    running=$((running + 1))
done
wait

status=0
for name in "${names[@]}"; do
    echo "== $name for ${seconds}s"
    if [ "$(cat "$scratch/$name.status" 2>/dev/null)" != "0" ]; then
        tail -n 60 "$scratch/$name.log"
        echo "== $name failed"
        status=1
    else
        grep -E '^(Done |stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))' \
            "$scratch/$name.log" | sed 's/^/    /'
        echo "== $name passed"
    fi
done
if [ "${#names[@]}" -eq 0 ]; then echo "Fuzz stage skipped: no target matches \"$pattern\"."; fi
exit $status
