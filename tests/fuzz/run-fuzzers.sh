#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for
# SECONDS (default 20) from its seed corpus. New inputs go to
# build-fuzz/corpus/<name>/, findings to build-fuzz/findings/<name>/; the
# script fails on the first finding. Copy a finding into
# tests/fuzz/corpus/<name>/ once fixed, so the ordinary tests keep it.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
build=build-fuzz

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for program in "$build"/fuzz_*; do
  name=${program##*/fuzz_}
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  echo "fuzzing $name for ${seconds}s"
  if ! "$program" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
      "$build/corpus/$name" "tests/fuzz/corpus/$name" >"$build/$name.log" 2>&1; then
    tail -n 60 "$build/$name.log"
    echo "fuzz target $name found a problem; the input is in $build/findings/$name/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_runs|^Done' "$build/$name.log" || true
done
