#!/usr/bin/env bash
# The CPU time a design's outputs cost: one batch run of N copies of the 20-segment example
# (1000 by default) on one core, its user and system time from the kernel's accounting of the
# process (rusage), divided by N. Extra arguments go to the batch (--no-report ...).
#   benchmarks/batch/cpu-per-design.sh [build folder] [N] [batch options...]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
count=${2:-1000}
shift $(( $# < 2 ? $# : 2 ))
program=$build/app/formcutter
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
designs=()
for i in $(seq "$count"); do
  cp "$root/examples/twenty-segments.fcut" "$work/design$i.fcut"
  designs+=("$work/design$i.fcut")
done

python3 - "$program" "$work/out" "$count" "${designs[@]}" -- "$@" <<'PY'
import os, resource, subprocess, sys, time
program, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
rest = sys.argv[4:]
split = rest.index("--")
designs, options = rest[:split], rest[split + 1:]
core = min(os.sched_getaffinity(0))
start = time.monotonic()
run = subprocess.run(["taskset", "-c", str(core), program, "--batch", *designs, "--out", out,
                      *options], stdout=subprocess.DEVNULL)
wall = time.monotonic() - start
if run.returncode != 0:
    sys.exit("the batch failed with exit code %d" % run.returncode)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = usage.ru_utime + usage.ru_stime
print("%d designs on core %d%s: CPU %.2f ms a design (user %.2f, system %.2f), "
      "wall %.2f s, peak memory %.0f MB"
      % (count, core, (" with " + " ".join(options)) if options else ", every output",
         cpu / count * 1000, usage.ru_utime / count * 1000, usage.ru_stime / count * 1000, wall,
         usage.ru_maxrss / 1024))
PY
