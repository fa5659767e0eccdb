#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
build="$top/build"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF
fi
cmake --build "$build"
app="$build/src/app/ZARN_AIS_Utility"
if [ -x "$app" ]; then
    exec "$app" "$@"
fi
echo "Everything is built, but the main window is not there yet: there is no application to start."
