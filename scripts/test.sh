#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, runs the tests that start threads again under ThreadSanitizer
# (ZARN_SKIP_TSAN=1 skips that), then builds the fuzz targets with clang and runs
# each for a short time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
jobs=${ZARN_JOBS:-$(nproc)}

build="$top/build-test"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON
fi
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$build" && ctest --output-on-failure -j "$jobs" "$@")

# Data races are invisible to the sanitizers above: the tests that start threads
# over the stores run again in a ThreadSanitizer build of their own.
if [ "${ZARN_SKIP_TSAN:-0}" != "1" ]; then
    tsan="$top/build-tsan"
    if [ ! -f "$tsan/build.ninja" ]; then
        cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARN_TSAN=ON \
            -DZARN_BUILD_BENCH=OFF
    fi
    cmake --build "$tsan" -j "$jobs" --target zarn_threaded_tests
    (cd "$tsan" && ctest --output-on-failure -j "$jobs" -L threads "$@")
fi

if [ "${ZARN_SKIP_FUZZ:-0}" != "1" ]; then
    fuzz="$top/build-fuzz"
    if [ ! -f "$fuzz/build.ninja" ]; then
        CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
            -DZARN_FUZZ=ON -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_APP=OFF
    fi
    cmake --build "$fuzz" -j "$jobs" --target zarn_fuzz_all
    "$top/fuzz/run-all.sh" "$fuzz/fuzz" "${ZARN_FUZZ_SECONDS:-20}"
fi
echo "All tests passed."
