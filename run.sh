#!/usr/bin/env bash
# Builds Lumetrix (installing what is missing) and starts the tutor from the courses folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target lumetrix

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Start the tutor on a virtual one with: xvfb-run ./run.sh" >&2
  exit 1
fi
cd courses
exec ../build/src/app/lumetrix "$@"
