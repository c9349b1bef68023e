#!/usr/bin/env bash
# Builds the program, a bare Qt window, a bare window with one label and the first-paint probe
# in Release, then compares their starts under Xvfb (with openbox as the window manager and a
# session bus when they are installed):
#   benchmarks/startup/compare.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j4 --target formcutter startup_bare_window startup_bare_label_window \
  startup_first_paint_probe >/dev/null
python3 "$root/benchmarks/startup/compare.py" --program "$build/app/formcutter" \
  --bare "$build/benchmarks/startup_bare_window" \
  --label "$build/benchmarks/startup_bare_label_window" \
  --probe "$build/benchmarks/libstartup_first_paint_probe.so" --runs "${1:-21}"
