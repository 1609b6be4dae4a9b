#!/usr/bin/env bash
# Renders the golden pictures of the windows and of lmc print's pages (tests/golden/) anew, after
# an intended change to what they show. Look at them before committing: the tests compare
# against them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target test_golden test_lmcprint
mkdir -p tests/golden
(cd build/tests && QT_QPA_PLATFORM=offscreen LUMETRIX_RENDER_GOLDEN=1 ./test_golden windows)
(cd build/tests && QT_QPA_PLATFORM=offscreen LUMETRIX_RENDER_GOLDEN=1 ./test_lmcprint pages)
git status --short tests/golden
