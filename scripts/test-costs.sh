#!/usr/bin/env bash
# Refreshes tests/test-costs.txt, what each test cost in a run, from the output of
# scripts/test.sh (or .ci/run): its first ctest run is the ASan+UBSan tests, a second
# one the ThreadSanitizer tests. ctest starts the costliest tests first from that
# table; without it, a fresh tree starts them in file order and the stage ends on a
# tail of a few long tests with the other processors idle.
#
#   scripts/test-costs.sh <log>...
#
# A test that did not pass in the logs keeps the time it has (a failure or a time-out
# says little of what it costs), or takes that time when it has none; a test whose
# source is gone is dropped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
table="$top/tests/test-costs.txt"
[ $# -ge 1 ] || { echo "usage: $0 <log of scripts/test.sh>..." >&2; exit 2; }
for log in "$@"; do [ -r "$log" ] || { echo "$0: cannot read $log" >&2; exit 2; }; done

[ -f "$table" ] || : >"$table"
new=$(mktemp)
trap 'rm -f "$new"' EXIT
{
    cat <<'EOF'
# What each test took, in seconds, in a run of scripts/test.sh on two cores with the
# other cores busy: the ASan+UBSan tree, then the ThreadSanitizer tree ("-": not run
# there). ctest starts the costliest first. Refreshed by scripts/test-costs.sh <log>.
# A test not listed counts as the costliest, so a new long test never ends a run.
EOF
    awk -v top="$top" -v table="$table" '
        # The table as it stands: its times stay unless a log has newer ones.
        FILENAME == table {
            if ($0 ~ /^#/ || NF < 3) next
            if ($2 != "-") asan[$1] = $2
            if ($3 != "-") tsan[$1] = $3
            names[$1] = 1
            next
        }
        # In each log, the first ctest run is the ASan+UBSan one, the next the
        # ThreadSanitizer one; each ends with its "tests passed" line.
        FNR == 1 { block = 1 }
        /tests passed, [0-9]+ tests? failed out of/ { block++ ; next }
        / Test +#[0-9]+: .* sec/ {
            name = $0; sub(/.* Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
            secs = $0; sub(/ sec.*/, "", secs); sub(/.* /, "", secs)
            secs = sprintf("%d", secs + 0.5)
            passed = ($0 ~ / Passed /)
            names[name] = 1
            if (block == 1 && (passed || !(name in asan))) asan[name] = secs
            else if (block == 2 && (passed || !(name in tsan))) tsan[name] = secs
        }
        END {
            for (name in names) {
                # A slice of a program (zarn_tests SLICED) is <test>-<k>.
                source = name; sub(/-[0-9]+$/, "", source)
                if (system("test -f \"" top "/tests/" source ".cpp\"") != 0) continue
                a = (name in asan) ? asan[name] : "-"
                t = (name in tsan) ? tsan[name] : "-"
                if (a == "-" && t == "-") continue
                if (a == "0") a = 1
                if (t == "0") t = 1
                printf "%-56s %5s %5s\n", name, a, t
            }
        }' "$table" "$@" | sort
} >"$new"
mv "$new" "$table"
trap - EXIT
echo "$table: $(grep -vc '^#' "$table") tests"
