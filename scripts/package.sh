#!/usr/bin/env bash
# Builds the Debian package lumetrix_VERSION_ARCH.deb from the tree, with Debian's build and
# hardening flags, and prints its path.
#   scripts/package.sh [BUILD_FOLDER]     (default: build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
./scripts/install-deps.sh dpkg-dev file

# The changelog's date: the last commit's, so that a package built twice is the same.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cd "$build"
rm -f lumetrix_*.deb
cpack -G DEB >/dev/null
ls "$PWD"/lumetrix_*.deb
