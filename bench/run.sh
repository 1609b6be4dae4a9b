#!/usr/bin/env bash
# Builds and runs the benchmarks and prints one table of results, ratios and goals.
#   bench/run.sh [RUNS]   RUNS: start-up runs of each probe (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-30}"
./scripts/install-deps.sh libbenchmark-dev python3
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLUMETRIX_BENCH=ON >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target bench_core startup_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-bench/bench/bench_core --benchmark_format=json --benchmark_min_time=0.5 >"$work/core.json"
build-bench/bench/startup_probe --prepare "$work"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
  python3 bench/report.py "$work/core.json" build-bench/bench/startup_probe "$runs"
