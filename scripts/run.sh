#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
# The program runs in build/run: its settings.json and config.ini live there,
# and its recordings go to build/LogFile (the folder beside the working one).
# Arguments go to the program, e.g. ./scripts/run.sh --mode aton --theme dark
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
build="$top/build"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF
fi
cmake --build "$build"
app="$build/src/app/ZARN_AIS_Utility"
mkdir -p "$build/run"
cd "$build/run"
exec "$app" "$@"
