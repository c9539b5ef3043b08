#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test with CTest.
#   ./test.sh                 all tests
#   ./test.sh -R Decimal      only the tests whose names match
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-packages.sh
tevo_ensure_packages "${TEVO_BUILD_PACKAGES[@]}" "${TEVO_TEST_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Check -DTEVO_WERROR=ON -DTEVO_TESTS=ON -DTEVO_BENCH=ON >/dev/null
cmake --build build-test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
