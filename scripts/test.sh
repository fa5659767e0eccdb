#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, runs the tests that start threads again under ThreadSanitizer
# (ZARN_SKIP_TSAN=1 skips that), then runs the fuzz targets, built with clang, each
# for a short time (ZARN_SKIP_FUZZ=1 skips that). The ThreadSanitizer and fuzz trees
# are built at low priority beside the first build and its tests (ZARN_OVERLAP=0:
# after them).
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
# stage_end [file]: the file, when given, holds the output of `times` run where
# the stage's own processes were waited for; a test stage uses it, since the
# background builds this shell reaps meanwhile are not the tests' time.
stage_end() {
    local cpu
    if [ -n "${1:-}" ] && [ -s "$1" ]; then
        cp "$1" "$times_file"
        cpu_now=$(awk 'END { n = 0; for (i = 1; i <= 2; ++i) { split($i, t, "m"); n += t[1] * 60 + t[2] }
                             printf "%.0f", n }' "$times_file")
        cpu=$cpu_now
    else
        children_cpu
        cpu=$((cpu_now - stage_cpu))
    fi
    stages+=("$(printf '%-24s %6d s wall %7d s processor' "$stage_name" $((SECONDS - stage_wall)) "$cpu")")
}

stage_begin "packages"
"$top/scripts/install-deps.sh"
stage_end
jobs=${ZARN_JOBS:-$(nproc)}
# Tests run three to a core: a test spends much of its time waiting (a link paced
# at its baud rate, a device's answer, a timer), and the waits overlap. At two to
# a core, on two cores, the processors were busy 78 % of the ASan stage and about
# half of the ThreadSanitizer stage; each stage took the sum of its tests' times
# divided by the tests at once. Each test may take up to about a gigabyte (the ASan
# heap keeps freed memory a while to catch a late use), so the memory available
# caps how many run at once.
mem_jobs=$(awk '/^MemAvailable:/ { printf "%d", $2 / (1024 * 1024) }' /proc/meminfo 2>/dev/null || echo 0)
test_jobs=$((3 * jobs))
if [ "${mem_jobs:-0}" -ge 1 ] && [ "$mem_jobs" -lt "$test_jobs" ]; then test_jobs=$mem_jobs; fi
[ "$test_jobs" -ge "$jobs" ] || test_jobs=$jobs
test_jobs=${ZARN_TEST_JOBS:-$test_jobs}
# More tests than cores each run slower: their time limits grow with the share.
timeout_scale=$(((test_jobs + jobs - 1) / jobs))
[ "$timeout_scale" -ge 1 ] || timeout_scale=1
# The ThreadSanitizer tests as many (ZARN_TSAN_TEST_JOBS for another count): what
# processor time they leave idle, the fuzz build and runs beside them take.
tsan_jobs=${ZARN_TSAN_TEST_JOBS:-$test_jobs}
tsan_timeout_scale=$(((tsan_jobs + jobs - 1) / jobs))
[ "$tsan_timeout_scale" -ge 1 ] || tsan_timeout_scale=1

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
tests_cpu=$(mktemp)
trap 'rm -f "$log" "$times_file" "$tests_cpu"' EXIT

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
# Without the benchmark programs: they are run by hand from a Release tree, never
# from this one; built instrumented they cost some ninety seconds of processor time.
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON "$debug_info" "$unity" \
        -DZARN_BUILD_BENCH=OFF "${compilers[@]}" -DZARN_TEST_TIMEOUT_SCALE="$timeout_scale"
else
    cmake -B "$build" -DZARN_TEST_TIMEOUT_SCALE="$timeout_scale" >/dev/null
fi
export QT_QPA_PLATFORM=offscreen
# The ASan heap keeps 64 MB of freed blocks poisoned before reusing them, a quarter of
# its default of 256 MB: a use of a block is still reported until 64 MB more have
# been freed after it. With 256 MB a test that allocates much takes a fresh page for almost every
# allocation, and on two busy cores page faults are most of what the stage costs:
# core/tst_xqSecretLine made 108,890 page faults at 256 MB and 44,774 at 64 MB,
# pages/monitor/tst_MonitorEditorInputs 105,430 and 37,373, app/tst_MainWindow
# personalities 61,654 and 41,760; in pairs run at once on two cores, 0.65-0.68 of the
# first two's processor time, 0.75 of tst_K765States', 0.85 of the window's.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0

# Which of the later stages run.
run_tsan=0
if [ "${ZARN_SKIP_TSAN:-0}" != "1" ]; then
    selected=$(cd "$build" && ctest -N -L threads "$@" | sed -nE 's/^Total Tests: ([0-9]+)/\1/p')
    if [ "${selected:-0}" -eq 0 ]; then
        echo "ThreadSanitizer stage skipped: none of its tests is selected."
    else
        run_tsan=1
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
run_fuzz=0
if [ "${ZARN_SKIP_FUZZ:-0}" != "1" ] && [ "$fuzz_selected" -eq 1 ]; then run_fuzz=1; fi
tsan="$top/build-tsan"
fuzz="$top/build-fuzz"

# The ThreadSanitizer and fuzz trees are built while the ASan+UBSan tree builds and
# its tests run, at the lowest priority: the build leaves the processors idle a fifth
# of its stage (a link, or a layer every later step needs, builds alone), and the
# tests spend much of their time waiting (a link paced at its baud rate, a device's
# answer, a timer): at three to two cores they left the processors idle 29 % of their
# stage. A niced build takes that idle time and yields the rest to the first build
# and the tests; once the tests are done, what is left of the ThreadSanitizer
# build builds at the normal priority, so other work on the machine cannot starve it.
# The ThreadSanitizer tests start as soon as their tree is built: the fuzz build and
# the fuzz runs go on beside them at nice 10, in the processor time those tests leave
# idle (they mostly wait, and left two cores half idle). ZARN_OVERLAP=0 builds the
# trees after the tests and runs every stage after another, to see what each costs alone.
overlap=${ZARN_OVERLAP:-1}
later_log=$(mktemp)
fuzz_log=$(mktemp)
later_stages=$(mktemp)
later_failed=$(mktemp)
fuzz_status=$(mktemp)
tests_done=$(mktemp -u)
low_pid=$(mktemp)
# The background builds say on this pipe when the ThreadSanitizer tree is ready
# ("tsan built"), and "end" when they stop, whatever the reason.
ready_pipe=$(mktemp -u)
mkfifo "$ready_pipe"
# Opened for reading and writing: the open does not wait for a writer.
exec {ready_fd}<>"$ready_pipe"
later_pid=""
# stop_low: stops the niced build running (it has a process group of its own).
stop_low() {
    local pid
    pid=$(cat "$low_pid" 2>/dev/null || true)
    if [ -n "$pid" ]; then kill -TERM -- -"$pid" 2>/dev/null || true; fi
}
# An interrupted run stops the builds too.
trap 'if [ -n "$later_pid" ]; then kill -- -"$later_pid" 2>/dev/null || true; stop_low; fi
      rm -f "$log" "$times_file" "$tests_cpu" "$later_log" "$fuzz_log" "$later_stages" "$later_failed" "$fuzz_status" \
          "$tests_done" "$low_pid" "$ready_pipe"' EXIT
trap 'exit 130' INT TERM
# fuzz_runs [niceness]: runs the fuzz targets; their status goes to $fuzz_status.
# Ten seconds each: a run here checks that every target still runs and finds nothing
# new quickly from its corpus; a long search is a run of fuzz/run-all.sh by hand.
fuzz_runs() {
    if nice -n "${1:-0}" "$top/fuzz/run-all.sh" "$fuzz/fuzz" "${ZARN_FUZZ_SECONDS:-10}" "$pattern"; then
        echo 0 >"$fuzz_status"
    else
        echo 1 >"$fuzz_status"
    fi
}
# Runs in a subshell of its own: its `times` counts only its own builds, and in the
# background it must not share the main shell's times file.
later_builds() {
    times_file=$(mktemp)
    local note="" begin cpu_begin beside=0
    if [ "$overlap" = "1" ]; then note="  begun beside the ASan+UBSan build, niced until its tests ended"; fi
    # What runs after the ThreadSanitizer tree runs beside its tests, niced.
    if [ "$overlap" = "1" ] && [ "$run_tsan" -eq 1 ]; then beside=1; fi
    # build_tree <tree> <target> <niceness>: niced to 19 until the tests are done;
    # stopped then, and finished (ninja goes on where it stopped) at the given niceness.
    # Configuring is short and runs at the normal priority.
    build_tree() {
        if [ "$overlap" = "1" ] && [ ! -e "$tests_done" ]; then
            set -m
            nice -n 19 cmake --build "$1" -j "$jobs" --target "$2" &
            local pid=$!
            set +m
            echo "$pid" >"$low_pid"
            # The tests may have ended before the file above was written.
            if [ -e "$tests_done" ]; then stop_low; fi
            if wait "$pid"; then
                : >"$low_pid"
                return 0
            fi
            : >"$low_pid"
            [ -e "$tests_done" ] || return 1
            echo "The tests are done: the rest of this build at niceness $3."
        fi
        nice -n "$3" cmake --build "$1" -j "$jobs" --target "$2"
    }
    # later_stage <name> <note> <command>...: runs a command, notes its wall and processor time.
    later_stage() {
        local name=$1 what=$2
        shift 2
        begin=$SECONDS
        children_cpu
        cpu_begin=$cpu_now
        if ! "$@"; then echo "$name" >>"$later_failed"; fi
        children_cpu
        printf '%-24s %6d s wall %7d s processor%s\n' "$name" $((SECONDS - begin)) \
            $((cpu_now - cpu_begin)) "$what" >>"$later_stages"
    }
    build_tsan() {
        if [ ! -f "$tsan/build.ninja" ]; then
            cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_TSAN=ON \
                -DZARN_BUILD_BENCH=OFF "$debug_info" "$unity" "${compilers[@]}" \
                -DZARN_TEST_TIMEOUT_SCALE="$tsan_timeout_scale" || return 1
        else
            cmake -B "$tsan" -DZARN_TEST_TIMEOUT_SCALE="$tsan_timeout_scale" >/dev/null || return 1
        fi
        build_tree "$tsan" zarn_threaded_tests 0
    }
    build_fuzz() {
        if [ ! -f "$fuzz/build.ninja" ]; then
            CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
                -DZARN_FUZZ=ON -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_APP=OFF "$debug_info" || return 1
        fi
        build_tree "$fuzz" zarn_fuzz_all $((beside * 10))
    }
    if [ "$run_tsan" -eq 1 ]; then later_stage "ThreadSanitizer build" "$note" build_tsan; fi
    echo "tsan built" >&"$ready_fd"
    if [ "$run_fuzz" -eq 1 ]; then
        if [ "$beside" -eq 1 ]; then
            exec >"$fuzz_log" 2>&1
            later_stage "fuzz build" "  then beside the ThreadSanitizer tests, at nice 10" build_fuzz
            if [ ! -s "$later_failed" ]; then
                later_stage "fuzz runs" "  beside the ThreadSanitizer tests, at nice 10" fuzz_runs 10
            fi
        else
            later_stage "fuzz build" "$note" build_fuzz
        fi
    fi
    rm -f "$times_file"
}
# adopt_later_stages: appends the background stages' lines not yet taken.
taken_stages=0
adopt_later_stages() {
    local lines
    mapfile -t lines < <(tail -n +$((taken_stages + 1)) "$later_stages")
    if [ ${#lines[@]} -gt 0 ]; then stages+=("${lines[@]}"); fi
    taken_stages=$((taken_stages + ${#lines[@]}))
}
if [ "$overlap" = "1" ] && [ $((run_tsan + run_fuzz)) -gt 0 ]; then
    echo "Building the ThreadSanitizer and fuzz trees at low priority beside the ASan+UBSan build and tests (output below, after them)."
    set -m
    (
        trap 'echo end >&"$ready_fd"' EXIT
        later_builds >"$later_log" 2>&1 </dev/null
    ) &
    later_pid=$!
    set +m
fi
cmake --build "$build" -j "$jobs"
stage_end

stage_begin "ASan+UBSan tests"
(cd "$build" && { rc=0; ctest --output-on-failure -j "$test_jobs" "$@" || rc=$?; times >"$tests_cpu"; exit $rc; }) \
    | tee "$log" || status=1
stage_end "$tests_cpu"
count_ctest "$log"

if [ -n "$later_pid" ]; then
    # What the ThreadSanitizer build still needed once the tests were done; its own
    # processor time is on its line.
    waited=$SECONDS
    touch "$tests_done"
    stop_low
    if [ "$run_tsan" -eq 1 ]; then
        read -r -u "$ready_fd" _
    else
        wait "$later_pid" || true
        later_pid=""
    fi
    cat "$later_log"
    adopt_later_stages
    stages+=("$(printf '%-24s %6d s wall (the build above, after the tests)' "waiting for the builds" \
        $((SECONDS - waited)))")
elif [ $((run_tsan + run_fuzz)) -gt 0 ]; then
    (later_builds)
    adopt_later_stages
fi
if [ -s "$later_failed" ]; then
    echo "Build failed: $(paste -sd, "$later_failed")" >&2
    failed=$((failed + $(wc -l <"$later_failed")))
    summary
    exit 1
fi

# Data races are invisible to the sanitizers above: the tests that start threads
# over the stores run again in a ThreadSanitizer build of their own.
if [ "$run_tsan" -eq 1 ]; then
    stage_begin "ThreadSanitizer tests"
    (cd "$tsan" && { rc=0; ctest --output-on-failure -j "$tsan_jobs" -L threads "$@" || rc=$?
        times >"$tests_cpu"; exit $rc; }) | tee "$log" || status=1
    stage_end "$tests_cpu"
    count_ctest "$log"
fi

if [ "$run_fuzz" -eq 1 ]; then
    if [ -n "$later_pid" ]; then
        # The fuzz build and runs, begun beside the ThreadSanitizer tests.
        waited=$SECONDS
        wait "$later_pid" || true
        later_pid=""
        cp "$fuzz_log" "$log"
        cat "$log"
        adopt_later_stages
        stages+=("$(printf '%-24s %6d s wall (the fuzz stages above, after the tests)' \
            "waiting for the fuzz runs" $((SECONDS - waited)))")
        if [ -s "$later_failed" ]; then
            echo "Build failed: $(paste -sd, "$later_failed")" >&2
            status=1
            # A tree that did not build ran none of its targets: the summary says so.
            failed=$((failed + $(wc -l <"$later_failed")))
        fi
    else
        stage_begin "fuzz runs"
        fuzz_runs | tee "$log"
        stage_end
    fi
    if [ "$(cat "$fuzz_status")" != "0" ]; then status=1; fi
    passed=$((passed + $(grep -c '^== .* passed$' "$log" || true)))
    failed=$((failed + $(grep -c '^== .* failed$' "$log" || true)))
fi

summary
exit $status
