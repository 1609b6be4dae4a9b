#!/usr/bin/env bash
# Builds Lumetrix (installing what is missing) and starts the tutor from the courses folder,
# with the arguments given (./run.sh --version, ./run.sh COURSE.lmc).
#   LUMETRIX_BUILD=FOLDER ./run.sh   builds and starts the tutor of another build folder
# A build folder that is configured already keeps its configuration (./test.sh's, with the
# tests): only a new one is configured here, without them.
set -euo pipefail
cd "$(dirname "$0")"
build=${LUMETRIX_BUILD:-build}
./scripts/install-deps.sh >&2
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
# What the build says goes to standard error: standard output is the tutor's.
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target lumetrix >&2
program=$(realpath "$build/src/app/lumetrix")

# The version and the usage need no display; the windows do.
answers_alone=no
for argument in "$@"; do
  case $argument in --version | -v | --help | -h) answers_alone=yes ;; esac
done
if [ $answers_alone = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Start the tutor on a virtual one with: xvfb-run ./run.sh" >&2
  exit 1
fi
# A course named by a relative path is taken from where run.sh was started: a file there, or
# a name ending in .lmc (a missing course is then told with the path the user meant).
arguments=()
shopt -s nocasematch
for argument in "$@"; do
  if [[ $argument != [-/]* && (-e $OLDPWD/$argument || $argument == *.lmc) ]]; then
    argument=$(realpath -m "$OLDPWD/$argument")
  fi
  arguments+=("$argument")
done
shopt -u nocasematch
cd courses
exec "$program" ${arguments[@]+"${arguments[@]}"}
