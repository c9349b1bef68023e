#!/bin/sh
# Instructions of one whole cutter calculation of the 20-segment profile, counted by callgrind
# over the function that runs it and nothing else.
#   scripts/calculation-instructions.sh [build directory] [circular|prismatic]
set -eu
build=${1:-build}
kind=${2:-circular}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*OneCalculation*' \
    "$build/benchmarks/calculation_instructions" "$kind" >/dev/null 2>&1
printf '%s: ' "$kind"
callgrind_annotate "$out" | awk '/PROGRAM TOTALS/ { print $1, "instructions"; exit }'
