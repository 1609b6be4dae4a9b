#!/usr/bin/env bash
# Builds Lumetrix and its tests (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh desktop-file-utils
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build --parallel "$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
