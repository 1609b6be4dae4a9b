#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for SECONDS (default 30),
# all at once; beside them, a long random walk of a student through the real windows (offscreen)
# on new seeds for as long. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
./scripts/install-deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DLUMETRIX_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(courseloader lessonplayer profile glossary pbn lmccheck picture textreading fontsubset)
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

# libFuzzer looks for a leak after every input itself; the sanitizer's own look at the exit is
# left out, as its tracer thread now and then crashes there while the toolkit's threads end
# (seen on the picture target, with no leak behind it).
export LSAN_OPTIONS="suppressions=$PWD/fuzz/leaks.supp:leak_check_at_exit=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# fuzz/seeds holds a small PNG, a small progressive JPEG and a small animated GIF for the
# picture target.
seeds=(tests/fixtures/* courses/*.lmc data/* fuzz/seeds/*)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp "${seeds[@]}" "$work/$t/"
  if [ "$t" = fontsubset ]; then
    # The faces the pages are printed in.
    cp /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf \
      /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/$t/"
  fi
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
# The student's walk, from the normal build's tests: seed after seed until the time is up.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target test_sessionwalk
(
  end=$((SECONDS + seconds))
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  while [ "$SECONDS" -lt "$end" ]; do
    LUMETRIX_WALK_SEED=$seed LUMETRIX_WALK_ACTIONS=10000 QT_QPA_PLATFORM=offscreen \
      build/tests/test_sessionwalk >"$work/walk.log" 2>&1 || { echo "seed $seed" >>"$work/walk.log"; exit 1; }
    echo "$seed" >>"$work/walk.seeds"
    seed=$((seed + 1))
  done
) &
walk=$!
status=0
if wait "$walk"; then
  echo "session walk: no finding ($(wc -l <"$work/walk.seeds" 2>/dev/null || echo 0) seeds of 10000 actions)"
else
  echo "session walk: FINDING" >&2
  grep -v 'does not support raise' "$work/walk.log" | tail -20 >&2
  status=1
fi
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
