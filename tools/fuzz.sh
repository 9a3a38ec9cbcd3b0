#!/usr/bin/env bash
# Runs one libFuzzer target for a number of minutes.
# Usage: tools/fuzz.sh TARGET MINUTES [LIBFUZZER ARGS...]
#   TARGET: interface reader dataline picture help script simfile
# Builds build-fuzz/ with clang when needed. New inputs go to
# build-fuzz/corpus/TARGET (the seeds in tests/fuzz/corpus/TARGET are read,
# never written); crashes to build-fuzz/findings/TARGET/; the run's log to
# build-fuzz/fuzz-TARGET.log, whose last lines give executions and coverage.
set -euo pipefail
CV_ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET MINUTES [LIBFUZZER ARGS...]" >&2
  exit 2
fi
target=$1 minutes=$2
shift 2
case $minutes in ''|*[!0-9]*) echo "$0: MINUTES must be a whole number" >&2; exit 2 ;; esac
seeds=$CV_ROOT/tests/fuzz/corpus/$target
if [ ! -d "$seeds" ]; then
  echo "$0: no fuzz target $target (no $seeds)" >&2
  exit 2
fi

. "$CV_ROOT/tools/setup.sh"
cv_install_packages "${CV_BUILD_PACKAGES[@]}" clang
build=$CV_ROOT/build-fuzz
CC=clang CXX=clang++ cv_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVENNA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" -j"${CV_FUZZ_JOBS:-8}" --target "fuzz_$target"

corpus=$build/corpus/$target findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
work=$build/work-$target
mkdir -p "$work"
log=$build/fuzz-$target.log
echo "fuzz_$target for $minutes min; log $log"
cd "$work"
set +e
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/fuzz_$target" \
  -max_total_time=$((minutes * 60)) -detect_leaks=0 -close_fd_mask=3 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" "$corpus" "$seeds" >"$log" 2>&1
rc=$?
set -e
grep -E '^(#[0-9]+|stat::number_of_executed_units|stat::new_units_added)' "$log" | tail -n 3
ls "$findings" | sed 's/^/finding: /'
exit $rc
