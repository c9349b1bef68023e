#!/usr/bin/env bash
# From the Enter of an accepted edit to the changed value painted, timed from outside the
# program by polling the X server's picture: the design editor on the twenty-segment example
# (ei1 of segment 1, the node value it changes) beside a bare QTableWidget repainting one cell,
# in the same run on one Xvfb. Usage: benchmarks/paint/paint-latency.sh [samples] (default 60).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${FORMCUTTER_BUILD:-build}
samples=${1:-60}
cmake --build "$build" --target paint_table paint_poll >/dev/null
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
  echo -n 'editor: '; '$build/benchmarks/paint_poll' $samples '$build/benchmarks/paint_table' editor
  echo -n 'bare QTableWidget: '; '$build/benchmarks/paint_poll' $samples '$build/benchmarks/paint_table' bare"
