#!/usr/bin/env bash
# Checks the C++ lines a change touches against .clang-format
# (`clang-format --dry-run -Werror`, those lines only): older lines keep the
# form they have until a change touches them.
#
# The change is what the working tree holds beyond the merge base with
# origin's main; on main itself, or without a remote, beyond the last commit.
# ZARN_FORMAT_BASE=<commit> compares with another commit. To mend what it
# reports: `git clang-format <base>` (the base it prints).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "format check: clang-format is not installed (scripts/install-deps.sh)" >&2
    exit 1
fi

base=${ZARN_FORMAT_BASE:-}
if [ -z "$base" ] && git rev-parse -q --verify origin/main >/dev/null; then
    base=$(git merge-base HEAD origin/main || true)
    [ "$base" = "$(git rev-parse HEAD)" ] && base=""
fi
if [ -z "$base" ]; then
    if ! base=$(git rev-parse -q --verify HEAD~1); then
        echo "format check: no earlier commit to compare with; nothing checked"
        exit 0
    fi
fi

failed=0
checked=0
while IFS= read -r -d '' file; do
    # The lines this file has now that the base did not: "+start,count" of
    # each hunk (count 0: lines only removed, nothing to check).
    lines=()
    while read -r start count; do
        [ "$count" -eq 0 ] && continue
        lines+=("--lines=$start:$((start + count - 1))")
    done < <(git diff -U0 --no-color "$base" -- "$file" |
        sed -nE 's/^@@ -[0-9,]+ \+([0-9]+)(,([0-9]+))? @@.*/\1 \3/p' | awk '{ print $1, ($2 == "" ? 1 : $2) }')
    [ ${#lines[@]} -eq 0 ] && continue
    checked=$((checked + 1))
    clang-format --dry-run -Werror --style=file "${lines[@]}" "$file" || failed=1
done < <(git diff -z --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')

if [ $failed -ne 0 ]; then
    echo "format check: lines changed since $(git rev-parse --short "$base") differ from .clang-format;" \
        "'git clang-format $(git rev-parse --short "$base")' rewrites them" >&2
    exit 1
fi
echo "format check: the changed lines of $checked C++ files against $(git rev-parse --short "$base") keep .clang-format"
