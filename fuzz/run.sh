#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for SECONDS (default 30),
# all at once; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
./scripts/install-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLUMETRIX_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(courseloader lessonplayer profile glossary pbn lmccheck picture textreading)
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

export LSAN_OPTIONS="suppressions=$PWD/fuzz/leaks.supp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# fuzz/seeds holds a small PNG, a small progressive JPEG and a small animated GIF for the
# picture target.
seeds=(tests/fixtures/* courses/*.lmc data/* fuzz/seeds/*)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp "${seeds[@]}" "$work/$t/"
  if [ "$t" = lessonplayer ]; then
    # A course followed by a NUL and a script of actions.
    for course in courses/*.lmc tests/fixtures/*.LMC; do
      { cat "$course"; printf '\0\0\0\2y\3\0\1\1\5\0\0\4'; } >"$work/$t/$(basename "$course").play"
    done
  fi
  ( cd "$work" && "$OLDPWD/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 "$work/$t" >"$work/$t.log" 2>&1 ) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_${targets[$i]}: no finding ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/${targets[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz_${targets[$i]}: FINDING" >&2
    tail -40 "$work/${targets[$i]}.log" >&2
    status=1
  fi
done
exit $status
