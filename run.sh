#!/usr/bin/env bash
# Builds every program of the README (tevomain, and tevohtmledit with the
# HTML editor's component) and starts tevomain on the data in ./data.
#   ./run.sh              start in the desktop session
#   ./run.sh --offscreen  start without a display (nothing is shown)
# TEVO_BUILD_DIR (default build) and TEVO_DATA_DIR (default data) name other
# folders; a build folder that is already configured is built as it is, and
# one configured here treats warnings as errors, as the tests' build does.
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-packages.sh
tevo_ensure_packages "${TEVO_BUILD_PACKAGES[@]}"

offscreen=0
for arg in "$@"; do
    case "$arg" in
        --offscreen) offscreen=1 ;;
        *) echo "usage: ./run.sh [--offscreen]" >&2; exit 2 ;;
    esac
done

build=${TEVO_BUILD_DIR:-build}
data=${TEVO_DATA_DIR:-data}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DTEVO_TESTS=OFF -DTEVO_BENCH=OFF -DTEVO_WERROR=ON >/dev/null
fi
cmake --build "$build" --target tevomain tevohtmledit
program=$(cd "$build/bin" && pwd)/tevomain
# The books are the user's alone: a new data folder is 0700, and so is the
# default one a run before this made 0755.
mkdir -p -m 700 "$data"
if [ "$data" = data ]; then chmod go= "$data"; fi
# The program's own images ("~" names) are read from its working folder.
cp resources/images/*.ico "$data"/
if [ "$offscreen" = 1 ]; then
    export QT_QPA_PLATFORM=offscreen
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display here. Use ./run.sh --offscreen to start without one." >&2
    exit 2
fi
cd "$data"
exec "$program"
