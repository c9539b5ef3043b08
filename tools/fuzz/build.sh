#!/usr/bin/env bash
# Builds the libFuzzer programs of tools/fuzz into build-fuzz/bin with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer; only the libraries they
# link are built. Arguments go to `cmake --build` (`-j 4` limits the jobs).
# Then run one on its seed corpus, new inputs going to the first folder:
#   mkdir -p build-fuzz/work/picture
#   build-fuzz/bin/fuzz_picture build-fuzz/work/picture tools/fuzz/corpus/picture -max_total_time=60
# A broken promise or a crash stops it and leaves the input in crash-<hash>.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/ensure-packages.sh
tevo_ensure_packages "${TEVO_BUILD_PACKAGES[@]}" clang-14 libclang-rt-14-dev llvm-14

# An undefined behaviour stops the run like a crash; -Wshadow=local, which
# the build asks of gcc, is unknown to clang.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -gline-tables-only -Wno-unknown-warning-option"
cmake -S . -B build-fuzz -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=Check -DCMAKE_CXX_FLAGS="$flags" \
    -DTEVO_FUZZ=ON -DTEVO_TESTS=OFF -DTEVO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" \
    --target fuzz_picture fuzz_expr fuzz_ini fuzz_csv fuzz_json "$@"
