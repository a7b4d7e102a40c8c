#!/usr/bin/env bash
# CPU of the game while playing full screen on a 1920 x 1080 X screen, beside
# a bare SDL loop that shows a 640 x 480 picture the way a minimal SDL game
# does (bench/bare_present_loop.cpp), for the renderer SDL picks and for SDL's
# software renderer. Each figure is the CPU of a 1300-frame run minus a
# 100-frame run (start-up and the title taken out), as a share of one core
# over the 30 s the 1200 frames between take at 25 ms each; RUNS interleaved pairs, the median printed
# with the lowest and highest. Set CORES to pin elsewhere (default 2-14).
#
#   bench/run-present-cpu.sh [BUILD_DIR]   (a Release build; made if missing)
# RUNS (5), CORES (2-14), SIZE (1920x1080) and RENDERERS ("default software") change the set-up;
# BEFORE=DIR also runs the game of another build in each round, for a before / after.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${RUNS:-5}
cores=${CORES:-2-14}
size=${SIZE:-1920x1080}
if [ ! -x "$build/Nurariko" ] || [ ! -x "$build/nurariko_bare_present_loop" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNURARIKO_TESTS=OFF >/dev/null
  taskset -c "$cores" cmake --build "$build" --target bench >/dev/null
fi
. bench/xvfb-session.sh
start_xvfb "$size"
home=$(mktemp -d)
trap 'kill "$wm" "$xvfb" 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy HOME=$home XDG_RUNTIME_DIR=$home
unset SDL_VIDEODRIVER

# CPU seconds (user + system, every thread) of one run; a failed run stops
# the bench with the program's last words.
cpu() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys
r = subprocess.run(sys.argv[1:], timeout=300, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
if r.returncode != 0:
    sys.exit(f"{' '.join(sys.argv[1:])}: status {r.returncode}\n{r.stderr[-2000:]}")
ru = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{ru.ru_utime + ru.ru_stime:.3f}")
PY
}
# Share of one core over 1200 frames of 25 ms.
play_share() {
  local short long
  short=$(cpu taskset -c "$cores" "$@" 100) || exit 1
  long=$(cpu taskset -c "$cores" "$@" 1300) || exit 1
  awk -v s="$short" -v l="$long" 'BEGIN { printf "%.1f\n", 100 * (l - s) / 30 }'
}
summary() { sort -n | awk '{v[NR]=$1} END {printf "median %5.1f %%  (%.1f … %.1f)", v[int((NR+1)/2)], v[1], v[NR]}'; }

for renderer in ${RENDERERS:-default software}; do
  if [ "$renderer" = software ]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
  bare=() game=() before=()
  for _ in $(seq "$runs"); do
    # Nothing of an earlier run (a saved game, a remembered window) carries over.
    rm -rf "${home:?}"/{*,.[!.]*}
    bare+=("$(play_share "$build/nurariko_bare_present_loop")") || exit 1
    game+=("$(play_share "$build/Nurariko" --play --frames)") || exit 1
    if [ -n "${BEFORE:-}" ]; then
      rm -rf "${home:?}"/{*,.[!.]*}
      before+=("$(play_share "$BEFORE/Nurariko" --play --frames)") || exit 1
    fi
  done
  b=$(printf '%s\n' "${bare[@]}" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
  g=$(printf '%s\n' "${game[@]}" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
  echo "== $renderer renderer, $size full screen, $runs runs (one core = 100 %)"
  echo "bare loop: $(printf '%s\n' "${bare[@]}" | summary)   runs: ${bare[*]}"
  echo "game:      $(printf '%s\n' "${game[@]}" | summary)   runs: ${game[*]}"
  awk -v g="$g" -v b="$b" 'BEGIN { printf "game / bare loop: %.2f\n", g / b }'
  if [ -n "${BEFORE:-}" ]; then
    echo "$BEFORE game: $(printf '%s\n' "${before[@]}" | summary)   runs: ${before[*]}"
  fi
done
