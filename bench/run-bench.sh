#!/usr/bin/env bash
# Builds an optimised copy in build-bench/ and prints every speed and memory
# figure: Tick costs, drawing against a bare SDL loop, archive expansion,
# start-up, peak memory and CPU use while playing in real time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNURARIKO_TESTS=OFF >/dev/null
cmake --build build-bench --target bench >/dev/null

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
echo "== Google Benchmark"
build-bench/nurariko_bench --benchmark_counters_tabular=true

# Runs the game and prints wall seconds, CPU seconds and peak resident memory.
measure() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys, time
t0 = time.monotonic()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
wall = time.monotonic() - t0
ru = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{wall:.3f} {ru.ru_utime + ru.ru_stime:.3f} {ru.ru_maxrss / 1024:.1f}")
PY
}

echo "== Start-up to the first presented frame (and shut-down), 10 runs"
for i in $(seq 10); do measure build-bench/Nurariko --window --frames 1; done | sort -n |
  awk '{w[NR]=$1} END {printf "median %.0f ms, max %.0f ms\n", w[int((NR+1)/2)]*1000, w[NR]*1000}'

echo "== 30 s of real-time play (1200 Ticks): CPU use, peak memory, Tick punctuality"
build-bench/Nurariko --window --frames 1200 --tick-stats 2>&1 >/dev/null | grep ticks
measure build-bench/Nurariko --window --frames 1200 |
  awk '{printf "wall %.1f s, CPU %.2f s = %.1f%% of one core, peak memory %.1f MB\n", $1, $2, 100*$2/$1, $3}'
