#!/usr/bin/env bash
# Builds Lumetrix and its tests (installing what is missing) and runs every test.
#   ./test.sh              the normal build
#   ./test.sh --sanitize   the same tests built with AddressSanitizer and UBSan
#   ./test.sh --bench      the benchmarks instead (bench/run.sh)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--bench" ]; then exec bench/run.sh; fi
# The desktop entry, the manual pages and the package are checked by Debian's own tools, and
# the course files' type by the desktop's (xdg-mime, which reads the type database through
# File::MimeInfo); the deal tests take their deals from the bridge hand generator; the record tests read the record
# with SQLite's own tool and under a clock set back (faketime); the screen-reader walk-through needs an X server, a session bus, the
# AT-SPI bus and its Python client (the test starts its own buses), and the Orca walk-through
# the screen reader itself, a window manager and a keyboard driver; the printed pages are read
# back with poppler's tools.
./scripts/install-deps.sh desktop-file-utils groff-base man-db lintian appstream dpkg-dev file \
  shared-mime-info xdg-utils libfile-mimeinfo-perl \
  strace dealer sqlite3 faketime xvfb dbus at-spi2-core python3-pyatspi poppler-utils orca openbox xdotool

build=build
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETRIX_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" "${options[@]}" -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
