#!/usr/bin/env bash
# Renders the README's pictures of the three windows (offscreen, no display needed) and of a page
# of each kind that lmc print writes (with poppler's pdftoppm).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target lumetrix-shots lmc
build/lumetrix-shots courses/L1START.lmc data docs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page() { # NAME PAGE ARGUMENTS...: page PAGE of lmc print ARGUMENTS as docs/NAME.png
  local name=$1 number=$2
  shift 2
  build/tools/lmc/lmc print courses/L1START.lmc "$@" -o "$work/$name.pdf"
  pdftoppm -r 72 -png -singlefile -f "$number" -l "$number" "$work/$name.pdf" "docs/$name"
}
page print-deals 1 --deals --dd
page print-seat 1 --deals --seat S --per-page 2
page print-handout 3
