#!/usr/bin/env bash
# The Debian package as a user gets it: built by scripts/package.sh, unpacked, its two programs
# run from where it put them, and its files checked by Debian's own tools. Then a tree
# installed with a data folder of its own, to show that the program finds its files there too.
#   test_package.sh SOURCE_DIR WORK_DIR
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the package test runs as root, where ./test.sh installs the packaging tools"
  exit 77
fi
source=$1
work=$2
run=$work/run # what this run unpacks, installs and records
rm -rf "$run"
mkdir -p "$run"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the lumetrix at $1 offscreen with a fresh configuration folder, so that it shows the
# introduction, until it has drawn its index window; then checks that the introduction it read
# is the one in the program folder $2.
show_index_window() {
  local program=$1 folder=$2 log=$run/lumetrix.log trace=$run/lumetrix.trace pid
  rm -rf "$run/home" "$trace.pid" && mkdir "$run/home"
  HOME=$run/home XDG_CONFIG_HOME=$run/home/.config QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES=qt.widgets.painting=true \
    strace -o "$trace" -e trace=openat -e signal=none \
    sh -c 'echo $$ >"$0.pid"; exec "$1"' "$trace" "$program" 2>"$log" &
  # Painting logged as flushed to the screen: the index window is shown.
  for _ in $(seq 600); do
    grep -q 'Flushing .* of IndexForm' "$log" && break
    kill -0 $! 2>/dev/null || break
    sleep 0.1
  done
  pid=$(cat "$trace.pid" 2>/dev/null) || fail "strace could not start $program: $(cat "$log")"
  kill "$pid" 2>/dev/null || fail "$program ended before it showed its window: $(cat "$log")"
  wait $! || true
  grep -q 'Flushing .* of IndexForm' "$log" || fail "$program never showed its index window"
  grep -F "\"$folder/INTRO.NFO\", O_RDONLY" "$trace" | grep -q ') = [0-9]' ||
    fail "$program did not read its introduction from $folder: $(grep INTRO "$trace")"
}

# The desktop's answers for course files, from the tree $1 (a package's root folder) alone:
# its type database and its desktop entries' cache made as dpkg's triggers make them on an
# install, then asked with xdg-mime in data and configuration folders of this run's own.
check_course_type() {
  local share=$1/usr/share xdg=$run/xdg type default
  update-mime-database "$share/mime"
  update-desktop-database "$share/applications"
  mkdir -p "$xdg/data" "$xdg/config" "$xdg/files"
  printf 'Course\nx\nBasics\n//\n' >"$xdg/files/X.LMC"
  cp "$xdg/files/X.LMC" "$xdg/files/x.lmc"
  # No desktop named: xdg-mime's own reading of the folders, as any desktop's.
  asked() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_DATA_HOME="$xdg/data" \
      XDG_DATA_DIRS="$share" XDG_CONFIG_HOME="$xdg/config" XDG_CONFIG_DIRS="$xdg/config" \
      xdg-mime query "$@"
  }
  for course in X.LMC x.lmc; do
    type=$(asked filetype "$xdg/files/$course")
    [ "$type" = application/x-lumetrix-course ] || fail "xdg-mime takes $course for $type"
  done
  default=$(asked default application/x-lumetrix-course)
  [ "$default" = lumetrix.desktop ] || fail "xdg-mime opens courses with '$default'"
  for size in 32x32 128x128; do
    [ -s "$share/icons/hicolor/$size/mimetypes/application-x-lumetrix-course.png" ] ||
      fail "no $size icon for course files"
  done
  open_from_desktop "$1" "$xdg/files/X.LMC"
}

# A double-click on the course $2 in a file manager, as the desktop's opener does it with the
# tree $1's folders: the tree's lumetrix starts (offscreen) on it and reads it before its index
# window is drawn. The opener looks for a desktop entry only when a display is named, so one is
# named, which the program, drawing offscreen, never opens. The opener, the program and strace
# are one process group, ended together.
open_from_desktop() {
  local share=$1/usr/share log=$run/opened.log trace=$run/opened.trace tutor
  rm -rf "$run/home" && mkdir "$run/home"
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION PATH="$1/usr/bin:$PATH" HOME="$run/home" \
    XDG_DATA_HOME="$run/xdg/data" XDG_DATA_DIRS="$share" XDG_CONFIG_HOME="$run/home/.config" \
    XDG_CONFIG_DIRS="$run/xdg/config" DISPLAY=:nowhere QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES=qt.widgets.painting=true \
    setsid strace -f -s 4096 -o "$trace" -e trace=openat,execve -e signal=none xdg-open "$2" \
      2>"$log" &
  for _ in $(seq 600); do
    grep -q 'Flushing .* of IndexForm' "$log" && break
    kill -0 $! 2>/dev/null || break
    sleep 0.1
  done
  kill -- -$! 2>/dev/null || fail "xdg-open $2 ended before a window showed: $(cat "$log")"
  wait $! || true
  grep -q 'Flushing .* of IndexForm' "$log" || fail "xdg-open $2 showed no index window"
  tutor=$(grep -F "execve(\"$1/usr/bin/lumetrix\", [" "$trace" | grep -F ", \"$2\"]" |
    grep ') = 0' | cut -d' ' -f1)
  [ -n "$tutor" ] || fail "xdg-open did not start $1/usr/bin/lumetrix on $2"
  grep "^$tutor " "$trace" | grep -F "\"$2\", O_RDONLY" | grep -q ') = [0-9]' ||
    fail "the tutor that xdg-open started did not read $2"
}

# The package, unpacked as dpkg would install it.
deb=$("$source/scripts/package.sh" "$work/build" | tail -1)
root=$run/root
dpkg -x "$deb" "$root"

"$root/usr/bin/lmc" check "$root/usr/share/lumetrix/courses/L1START.lmc" ||
  fail "lmc check finds errors in the installed sample course"
show_index_window "$root/usr/bin/lumetrix" "$root/usr/share/lumetrix"

desktop-file-validate "$root/usr/share/applications/lumetrix.desktop"
check_course_type "$root"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error,warning "$deb"

# A data folder other than share/, and programs not in bin/.
cmake -S "$source" -B "$work/layout" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=lib/lumetrix-data >/dev/null
cmake --build "$work/layout" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
cmake --install "$work/layout" --prefix "$run/layout" >/dev/null
show_index_window "$run/layout/games/lumetrix" "$run/layout/lib/lumetrix-data/lumetrix"
echo "the package and a tree installed elsewhere work"
