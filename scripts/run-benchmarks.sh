#!/usr/bin/env bash
# Runs every benchmark built under <build>/bench and prints its figures.
set -euo pipefail
BUILD=${1:-build}
# The pay run on 100 000 and 1 000 000 employees (bench_payrun): a few minutes;
# QV_BENCH_MILHAO=0 leaves it out.
export QV_BENCH_MILHAO=${QV_BENCH_MILHAO-1}
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
