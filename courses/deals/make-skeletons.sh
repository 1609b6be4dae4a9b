#!/bin/sh
# Deals the boards of every lesson script in this folder again, each with the seed its first
# lines name, and takes them in as course skeletons (one lesson a script) with lmc new:
#   courses/deals/make-skeletons.sh OUTPUT-FOLDER [LMC]
# The lessons of L1BASIC1.lmc and L1BASIC2.lmc were written around these boards: each deal of
# the two courses is the board named in the comment line above it, as lmc new wrote it.
set -eu
out=${1:?usage: make-skeletons.sh OUTPUT-FOLDER [LMC]}
lmc=${2:-lmc}
here=$(dirname "$0")
mkdir -p "$out"
for script in "$here"/*.dl; do
  seed=$(sed -n 's/^# seed //p' "$script")
  name=$(basename "$script" .dl)
  /usr/games/dealer -s "$seed" "$script" | "$lmc" new -o "$out/$name.lmc" -
done
