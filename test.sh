#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test with CTest,
# then builds and runs them all again under the sanitizers.
#   ./test.sh                 both runs
#   ./test.sh -R Decimal      only the tests whose names match, in both runs
#   ./test.sh --sanitize      only the sanitizer run (build-sanitize/)
#   ./test.sh --no-sanitize   only the plain run (build-test/)
# The sanitizer run is the build type "Sanitize": address, leak and
# undefined-behaviour sanitizers, where any report fails its test.
set -euo pipefail
cd "$(dirname "$0")"

plain=1 sanitized=1
case "${1:-}" in
    --sanitize) plain=0; shift ;;
    --no-sanitize) sanitized=0; shift ;;
esac

. tools/ensure-packages.sh
# No package beyond these for the sanitizers: g++ brings their run-time
# libraries and headers (libasan8, liblsan0, libubsan1 through libgcc-12-dev).
tevo_ensure_packages "${TEVO_BUILD_PACKAGES[@]}" "${TEVO_TEST_PACKAGES[@]}"
# The object-store tests run s3rver on Node.js; a Node.js of another origin
# (with its own npm) serves as well, so Debian's is installed only when
# node or npm is missing.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    tevo_ensure_packages nodejs npm
fi
# A locale whose decimal point is a comma, for the conversion test that
# must not follow the locale.
tevo_ensure_locale de_DE.UTF-8

jobs=$(nproc 2>/dev/null || echo 2)

# suite FOLDER CMAKE-OPTIONS... -- CTEST-ARGUMENTS...
suite() {
    local build=$1 config=()
    shift
    while [ "$1" != -- ]; do config+=("$1"); shift; done
    shift
    cmake -S . -B "$build" -G Ninja "${config[@]}" -DTEVO_WERROR=ON -DTEVO_TESTS=ON >/dev/null
    cmake --build "$build" -j "$jobs"
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 300 "$@")
}

if [ "$plain" = 1 ]; then
    suite build-test -DCMAKE_BUILD_TYPE=Check -DTEVO_BENCH=ON -- "$@"
fi
if [ "$sanitized" = 1 ]; then
    (
        # Set before the build too: test discovery runs the test programs.
        # Undefined behaviour stops the program (-fno-sanitize-recover, and
        # halt_on_error should it be built otherwise); a leak fails it at
        # exit, except the system libraries' listed in tools/lsan.supp. The
        # benchmarks are left out: the plain run keeps them compiling.
        # The leak check does not track __tls_get_addr: g++ 12's leak
        # checker crashed at exit ("Tracer caught signal 11") on a bogus
        # entry of the main thread's dynamic-TLS vector after a test that
        # prints through CUPS. Without it the whole suite still reports no
        # leak, so nothing held only there was missed.
        export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:intercept_tls_get_addr=0
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
        suite build-sanitize -DCMAKE_BUILD_TYPE=Sanitize -DTEVO_BENCH=OFF -- "$@"
    )
fi
