#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for
# SECONDS (default 20) from its seed corpus, as many at a time as there are
# cores (NURARIKO_FUZZ_JOBS to choose), each on a core of its own. New inputs
# go to build-fuzz/corpus/<name>/, findings to build-fuzz/findings/<name>/;
# the script fails when any target finds one, naming each. Copy a finding
# into tests/fuzz/corpus/<name>/ once fixed, so the ordinary tests keep it.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
build=build-fuzz

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
jobs=${NURARIKO_FUZZ_JOBS:-$(nproc)}

fuzz() {
  local program=$1 name=${1##*/fuzz_}
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  if ! "$program" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
      "$build/corpus/$name" "tests/fuzz/corpus/$name" >"$build/$name.log" 2>&1; then
    return 1
  fi
}

# The logs are printed as each target ends, so the output stays one target
# at a time however many run together.
report() {
  local name=$1 status=$2
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$build/$name.log"
    echo "fuzz target $name found a problem; the input is in $build/findings/$name/" >&2
    found+=("$name")
  else
    echo "fuzzed $name for ${seconds}s: $(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log") inputs"
  fi
}

found=()
declare -A running=()
for program in "$build"/fuzz_*; do
  if [ ${#running[@]} -ge "$jobs" ]; then
    status=0
    wait -n -p ended "${!running[@]}" || status=$?
    report "${running[$ended]}" "$status"
    unset "running[$ended]"
  fi
  fuzz "$program" &
  running[$!]=${program##*/fuzz_}
done
while [ ${#running[@]} -gt 0 ]; do
  status=0
  wait -n -p ended "${!running[@]}" || status=$?
  report "${running[$ended]}" "$status"
  unset "running[$ended]"
done
if [ ${#found[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${found[*]}" >&2
  exit 1
fi
