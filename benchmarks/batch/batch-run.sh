#!/usr/bin/env bash
# A whole batch run of the 20-segment example, from process start to exit with every output
# written, timed by hyperfine (or, without it, by a loop of 20 runs). Prints the median.
#   benchmarks/batch/batch-run.sh [build folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
program=$build/app/formcutter
design=$root/examples/twenty-segments.fcut
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
"$program" --batch "$design" --out "$work/out" >/dev/null

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 3 --runs 30 --export-json "$work/times.json" \
    "$program --batch $design --out $work/out" >&2
  python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print("batch run, 20 segments, all outputs: median %.1f ms over %d runs" % (r["median"] * 1000, len(r["times"])))' \
    "$work/times.json"
else
  times=()
  for _ in $(seq 20); do
    start=$(date +%s%N)
    "$program" --batch "$design" --out "$work/out" >/dev/null
    times+=($(( ($(date +%s%N) - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "batch run, 20 segments, all outputs: median %.1f ms over %d runs\n", m / 1000, NR }'
fi
