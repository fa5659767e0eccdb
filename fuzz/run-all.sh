#!/usr/bin/env bash
# Runs every fuzz target in the given folder for a bounded time. A crash fails the run.
# Seeds come from fuzz/corpus/<target>/ when it exists; new inputs go to a scratch copy.
# Each target's final statistics (runs, runs per second, new inputs, peak memory) are printed.
set -euo pipefail
bin_dir=$1
seconds=${2:-20}
pattern=${3:-} # an extended regular expression: only the targets whose names match run
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
ran=0
for target in "$bin_dir"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    if [ -n "$pattern" ] && ! grep -qE -- "$pattern" <<<"$name"; then continue; fi
    ran=$((ran + 1))
    corpus="$scratch/$name"
    mkdir -p "$corpus"
    if [ -d "$here/corpus/$name" ]; then cp -r "$here/corpus/$name/." "$corpus/"; fi
    echo "== $name for ${seconds}s"
    if ! (cd "$scratch" && "$target" -max_total_time="$seconds" -print_final_stats=1 \
              -max_len=4096 -rss_limit_mb=2048 "$corpus" 2>"$scratch/$name.log"); then
        tail -n 60 "$scratch/$name.log"
        echo "== $name failed"
        status=1
    else
        grep -E '^(Done |stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))' \
            "$scratch/$name.log" | sed 's/^/    /'
        echo "== $name passed"
    fi
done
if [ "$ran" -eq 0 ]; then echo "Fuzz stage skipped: no target matches \"$pattern\"."; fi
exit $status
