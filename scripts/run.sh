#!/usr/bin/env bash
# Installs what building and running need, builds the program alone (no tests, no benchmarks)
# and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DFORMCUTTER_BENCHMARKS=OFF
cmake --build build --target formcutter
exec build/app/formcutter "$@"
