#!/usr/bin/env bash
# The tutor's answers that need no display: --version and --help on standard output with
# status 0, an unknown option told with the usage on standard error and status 2, the
# toolkit's options left to the toolkit. No display is named, so a window would fail.
#   command_line.sh LUMETRIX VERSION
set -uo pipefail
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

# Whether the file $1 is empty when the pattern $2 is, else holds a match of it (Perl's syntax).
holds() {
  if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -Pzq "$2" "$1"; fi
}

# check NAME STATUS STDOUT-PATTERN STDERR-PATTERN -- ARGUMENTS...
check() {
  local name=$1 status=$2 out_pattern=$3 err_pattern=$4 out err got
  shift 5
  out=$(mktemp) err=$(mktemp)
  "$program" "$@" >"$out" 2>"$err"
  got=$?
  if [ "$got" -ne "$status" ] || ! holds "$out" "$out_pattern" || ! holds "$err" "$err_pattern"
  then
    echo "FAIL: $name: status $got (wanted $status)"
    echo "  stdout: $(cat "$out")"
    echo "  stderr: $(cat "$err")"
    failures=$((failures + 1))
  fi
  rm -f "$out" "$err"
}

usage='usage: lumetrix \[OPTION\.\.\.\] \[COURSE\.lmc\]'
check "--version" 0 "\\Alumetrix \\(Lumetrix\\) $version\n\\z" "" -- --version
check "-v" 0 "\\Alumetrix \\(Lumetrix\\) $version\n\\z" "" -- -v
check "--help" 0 "\\A$usage\n(?s).*--version" "" -- --help
check "-h beside a course" 0 "\\A$usage\n" "" -- /nowhere/X.lmc -h
check "an unknown option" 2 "" "\\Alumetrix: unknown option --colour\n$usage\n" -- --colour
check "two courses" 2 "" "\\Alumetrix: more than one course file given\n$usage" -- a.lmc b.lmc
# The toolkit's options reach the toolkit: a platform that does not exist is its failure to
# start (it aborts), not a refusal of the option.
ulimit -c 0
err=$(mktemp)
("$program" -platform no-such-platform >/dev/null 2>"$err"; exit $?) 2>/dev/null # no "Aborted"
got=$?
if [ $got -eq 0 ] || [ $got -eq 2 ] || ! grep -q 'platform plugin "no-such-platform"' "$err"; then
  echo "FAIL: -platform no-such-platform: status $got, stderr: $(cat "$err")"
  failures=$((failures + 1))
fi
rm -f "$err"
[ $failures -eq 0 ] && echo "the command line answers without a display"
exit $((failures > 0))
