#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test with CTest.
#   ./test.sh                 all tests
#   ./test.sh -R Decimal      only the tests whose names match
#   ./test.sh --sanitize      all tests under the address, leak and undefined
#                             behaviour sanitizers (build-sanitize/); any
#                             report fails its test
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-packages.sh
tevo_ensure_packages "${TEVO_BUILD_PACKAGES[@]}" "${TEVO_TEST_PACKAGES[@]}"

build=build-test
config=(-DCMAKE_BUILD_TYPE=Check -DTEVO_BENCH=ON)
if [ "${1:-}" = --sanitize ]; then
    shift
    build=build-sanitize
    # The benchmarks are left out: the normal build keeps them compiling.
    config=(-DCMAKE_BUILD_TYPE=Sanitize -DTEVO_BENCH=OFF)
    # No package beyond the build's: g++ brings the sanitizers' run-time
    # libraries and headers (libasan8, liblsan0, libubsan1 through
    # libgcc-12-dev). Set before the build too: test discovery runs the test
    # programs.
    # Undefined behaviour stops the program (-fno-sanitize-recover); a leak
    # fails it at exit, except the system libraries' listed in lsan.supp.
    export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -G Ninja "${config[@]}" -DTEVO_WERROR=ON -DTEVO_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
