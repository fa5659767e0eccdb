#!/usr/bin/env bash
# Runs every fuzz target in the given folder for a bounded time. A crash fails the run.
# Seeds come from fuzz/corpus/<target>/ when it exists; new inputs go to a scratch copy.
set -euo pipefail
bin_dir=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "$bin_dir"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$scratch/$name"
    mkdir -p "$corpus"
    if [ -d "$here/corpus/$name" ]; then cp -r "$here/corpus/$name/." "$corpus/"; fi
    echo "== $name for ${seconds}s"
    if ! (cd "$scratch" && "$target" -max_total_time="$seconds" -print_final_stats=0 \
              -max_len=4096 -rss_limit_mb=2048 "$corpus" 2>"$scratch/$name.log"); then
        tail -n 60 "$scratch/$name.log"
        status=1
    else
        tail -n 1 "$scratch/$name.log"
    fi
done
exit $status
