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

echo "== 30 s of real-time play (1200 Ticks after Shift): CPU use, peak memory, Tick punctuality"
# --play presses Shift as soon as the game asks. Start-up, the title and the
# one-off decoding of the background piece are taken out by subtracting a run
# that stops after 100 Ticks from one that stops after 1300.
echo -n "game, ticks of play:      "
build-bench/Nurariko --window --play --frames 1300 --tick-stats 2>&1 >/dev/null | grep ticks
echo -n "same pacing, no work:     "
build-bench/nurariko_pacing_baseline 1200
for mode in --window --fullscreen; do
  flag=$([ "$mode" = --window ] && echo --window || true)
  for run in 1 2 3; do
    short=$(measure build-bench/Nurariko $flag --play --frames 100)
    long=$(measure build-bench/Nurariko $flag --play --frames 1300)
    echo "$short $long"
  done | awk -v mode="${mode#--}" '{
      play = 100 * ($5 - $2) / ($4 - $1); whole = 100 * $5 / $4
      printf "%-10s play %.1f%% of one core (whole run with start-up %.1f%%), peak memory %.1f MB\n", mode, play, whole, $6
    }'
done
