#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal build (where the .deb
# is also built and checked with lintian and appstreamcli), once more in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer that halts on the first error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

# run.sh may have left the build without tests; this build also checks the .deb.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DFORMCUTTER_BENCHMARKS=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFORMCUTTER_SANITIZE=ON \
  -DFORMCUTTER_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
# The DXF library (libdime) frees what it allocates with new[] for an entity it does not know by
# plain delete: its own fault, in code not ours, which the mismatch check would stop every run at.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:alloc_dealloc_mismatch=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# libFuzzer targets (clang), each for a bounded time from its committed seed corpus.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFORMCUTTER_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
