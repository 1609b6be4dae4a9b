#!/usr/bin/env bash
# Builds and runs the benchmarks and prints one table of results, ratios and goals, all
# measured in this one run (bench/report.py; the rows come from bench/rows/). The table, with
# what each row compares, is written to bench/REPORT.md and copied into the README.
#   bench/run.sh [RUNS]   RUNS: rounds of each paired comparison of whole processes (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-30}"
# The real-display rows run under Xvfb; the sync counts come from strace; the screen-reader
# row listens on an accessibility bus of its own.
./scripts/install-deps.sh libbenchmark-dev python3 valgrind strace xvfb dbus at-spi2-core \
  python3-pyatspi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLUMETRIX_BENCH=ON >/dev/null
cmake --build build-bench --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Repetitions in random interleaving, so that the benchmarks compared see the same machine.
repeat=(--benchmark_format=json --benchmark_min_time=0.5 --benchmark_repetitions=5
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
build-bench/bench/bench_core "${repeat[@]}" >"$work/core.json"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_windows "${repeat[@]}" >"$work/windows.json" \
  2>/dev/null
build-bench/bench/startup_probe --prepare "$work"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
  python3 bench/report.py "$work" build-bench "$runs"
