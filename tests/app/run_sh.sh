#!/usr/bin/env bash
# The README's first command, exactly as a new user types it in the source tree:
# ./run.sh --version builds the tutor (here: finds this build up to date) and starts it, which
# answers with its version and status 0.
#   run_sh.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
cd "$1" || exit 1
export LUMETRIX_BUILD=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
out=$(./run.sh --version 2>"$2/run_sh.log")
status=$?
if [ $status -ne 0 ] || [ "$out" != "lumetrix (Lumetrix) $3" ]; then
  echo "FAIL: ./run.sh --version gave status $status and: $out"
  cat "$2/run_sh.log"
  exit 1
fi
echo "./run.sh --version: $out"
