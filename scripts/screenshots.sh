#!/usr/bin/env bash
# Renders the README's pictures of the three windows (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target lumetrix-shots
build/lumetrix-shots courses/L1START.lmc data docs
