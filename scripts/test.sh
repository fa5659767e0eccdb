#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, runs the tests that start threads again under ThreadSanitizer
# (ZARN_SKIP_TSAN=1 skips that), then builds the fuzz targets with clang and runs
# each for a short time (ZARN_SKIP_FUZZ=1 skips that).
#
# Arguments go to ctest and narrow the run: "-R nmea" runs the tests whose names
# match, the ThreadSanitizer stage only when one of its tests matches, and only the
# fuzz targets whose names match. The last line counts every test and fuzz target
# that ran, over all stages.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# What each stage costs: the wall time, and the processor time (user plus
# system) of the processes it waited for, which does not depend on the load.
stages=()
# `times` runs in this shell (in a pipe or $(...) it would give a subshell's
# own); its last line is the user and system time of the processes waited for.
times_file=$(mktemp)
children_cpu() {
    times >"$times_file"
    cpu_now=$(awk 'END { n = 0; for (i = 1; i <= 2; ++i) { split($i, t, "m"); n += t[1] * 60 + t[2] }
                         printf "%.0f", n }' "$times_file")
}
stage_begin() {
    stage_name=$1
    stage_wall=$SECONDS
    children_cpu
    stage_cpu=$cpu_now
}
stage_end() {
    children_cpu
    stages+=("$(printf '%-24s %6d s wall %7d s processor' "$stage_name" $((SECONDS - stage_wall)) \
        $((cpu_now - stage_cpu)))")
}

stage_begin "packages"
"$top/scripts/install-deps.sh"
stage_end
jobs=${ZARN_JOBS:-$(nproc)}
# Tests run two to a core: a test spends much of its time waiting (a link paced
# at its baud rate, a device's answer, a timer), and the waits overlap. At three
# to two cores the processors were busy 71 % of the ASan stage and 57 % of the
# ThreadSanitizer stage. Each test may take up to about a gigabyte (the ASan
# heap keeps freed memory a while to catch a late use), so the memory available
# caps how many run at once.
mem_jobs=$(awk '/^MemAvailable:/ { printf "%d", $2 / (1024 * 1024) }' /proc/meminfo 2>/dev/null || echo 0)
test_jobs=$((2 * jobs))
if [ "${mem_jobs:-0}" -ge 1 ] && [ "$mem_jobs" -lt "$test_jobs" ]; then test_jobs=$mem_jobs; fi
[ "$test_jobs" -ge "$jobs" ] || test_jobs=$jobs
test_jobs=${ZARN_TEST_JOBS:-$test_jobs}
# More tests than cores each run slower: their time limits grow with the share.
timeout_scale=$(((test_jobs + jobs - 1) / jobs))
[ "$timeout_scale" -ge 1 ] || timeout_scale=1

passed=0
failed=0
# Adds the counts of ctest's closing line ("N% tests passed, F tests failed out of T").
count_ctest() {
    local line total bad
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
    [ -n "$line" ] || return 0
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}
summary() {
    if [ ${#stages[@]} -gt 0 ]; then
        echo "Stages (wall time, processor time of all its processes):"
        printf '    %s\n' "${stages[@]}"
    fi
    echo "Summary: $passed passed, $failed failed"
}

# The -R pattern among the arguments, for the fuzz targets.
pattern=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
    -R) pattern=${args[i + 1]:-} ;;
    -R*) pattern=${args[i]#-R} ;;
    --tests-regex) pattern=${args[i + 1]:-} ;;
    esac
done

log=$(mktemp)
trap 'rm -f "$log" "$times_file"' EXIT

# Trees configured here keep line tables only (-g1): sanitizer reports still name
# every frame's function, file and line, and the build costs a fifth less. A tree
# configured by hand keeps what it was given.
debug_info=-DZARN_DEBUG_INFO=${ZARN_DEBUG_INFO:-lines}
# And compile the Qt layers in batches: less than half the processor time of a
# clean build. ZARN_UNITY_BUILD=OFF compiles them file by file.
unity=-DZARN_UNITY_BUILD=${ZARN_UNITY_BUILD:-ON}

# The sanitizer trees configured here are compiled with clang: unoptimised and
# instrumented, the sources take it well under half of g++'s time, and its
# sanitizers check what g++'s do not (a load of a value outside its enum).
# ZARN_TEST_COMPILER=gcc configures them with g++. A configured tree keeps its compiler.
case "${ZARN_TEST_COMPILER:-clang}" in
clang) compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
gcc) compilers=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
*) echo "ZARN_TEST_COMPILER must be clang or gcc" >&2; exit 2 ;;
esac

build="$top/build-test"
stage_begin "ASan+UBSan build"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON "$debug_info" "$unity" \
        "${compilers[@]}" -DZARN_TEST_TIMEOUT_SCALE="$timeout_scale"
else
    cmake -B "$build" -DZARN_TEST_TIMEOUT_SCALE="$timeout_scale" >/dev/null
fi
cmake --build "$build" -j "$jobs"
stage_end
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
stage_begin "ASan+UBSan tests"
(cd "$build" && ctest --output-on-failure -j "$test_jobs" "$@") | tee "$log" || status=1
stage_end
count_ctest "$log"

# Data races are invisible to the sanitizers above: the tests that start threads
# over the stores run again in a ThreadSanitizer build of their own.
if [ "${ZARN_SKIP_TSAN:-0}" != "1" ]; then
    selected=$(cd "$build" && ctest -N -L threads "$@" | sed -nE 's/^Total Tests: ([0-9]+)/\1/p')
    if [ "${selected:-0}" -eq 0 ]; then
        echo "ThreadSanitizer stage skipped: none of its tests is selected."
    else
        tsan="$top/build-tsan"
        stage_begin "ThreadSanitizer build"
        if [ ! -f "$tsan/build.ninja" ]; then
            cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_TSAN=ON \
                -DZARN_BUILD_BENCH=OFF "$debug_info" "$unity" "${compilers[@]}" -DZARN_TEST_TIMEOUT_SCALE="$timeout_scale"
        else
            cmake -B "$tsan" -DZARN_TEST_TIMEOUT_SCALE="$timeout_scale" >/dev/null
        fi
        cmake --build "$tsan" -j "$jobs" --target zarn_threaded_tests
        stage_end
        stage_begin "ThreadSanitizer tests"
        (cd "$tsan" && ctest --output-on-failure -j "$test_jobs" -L threads "$@") | tee "$log" || status=1
        stage_end
        count_ctest "$log"
    fi
fi

fuzz_selected=1
if [ -n "$pattern" ]; then
    fuzz_selected=0
    for source in "$top"/fuzz/fuzz_*.cpp; do
        if grep -qE -- "$pattern" <<<"$(basename "$source" .cpp)"; then fuzz_selected=1; fi
    done
    if [ "$fuzz_selected" -eq 0 ]; then echo "Fuzz stage skipped: no fuzz target matches \"$pattern\"."; fi
fi
if [ "${ZARN_SKIP_FUZZ:-0}" != "1" ] && [ "$fuzz_selected" -eq 1 ]; then
    fuzz="$top/build-fuzz"
    stage_begin "fuzz build"
    if [ ! -f "$fuzz/build.ninja" ]; then
        CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
            -DZARN_FUZZ=ON -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_APP=OFF "$debug_info"
    fi
    cmake --build "$fuzz" -j "$jobs" --target zarn_fuzz_all
    stage_end
    stage_begin "fuzz runs"
    if "$top/fuzz/run-all.sh" "$fuzz/fuzz" "${ZARN_FUZZ_SECONDS:-20}" "$pattern" | tee "$log"; then :; else status=1; fi
    stage_end
    passed=$((passed + $(grep -c '^== .* passed$' "$log" || true)))
    failed=$((failed + $(grep -c '^== .* failed$' "$log" || true)))
fi

summary
exit $status
