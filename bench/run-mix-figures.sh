#!/usr/bin/env bash
# The sound figures of the game as a player hears it, through SDL's disk
# audio driver under Xvfb: 95 s of the title music alone (the default piece
# repeats once, at about 73 s) and 105 s of busy play, three shots a second
# with the aim going round. Prints DC offset, loudness, the limiter's
# ceiling and quiet stretches of both (bench/mix_figures.py), then each
# sound file's DC offset and RMS (sox). The disk driver keeps only roughly
# to real time, so a gap between repeats may show a few tens of ms off.
# Needs xvfb, openbox, xdotool, sox and libsox-fmt-mp3.
#   bench/run-mix-figures.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"
[ -e "$build/data/settei.ini" ] && { echo "move $build/data/settei.ini away first: the default piece is measured" >&2; exit 1; }
. "$here/xvfb-session.sh"
start_xvfb 1280x1024
trap 'kill "$wm" "$xvfb" 2>/dev/null || true' EXIT
run() {
  local name=$1 seconds=$2
  shift 2
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" \
    timeout -k 5 "$seconds" "$build/Nurariko" "$@" 2>"$out/$name.log" &
  game=$!
}
run title 95
wait "$game" || true
run busy 106 --play
pid=
while [ -z "$pid" ] && kill -0 "$game" 2>/dev/null; do pid=$(pgrep -P "$game" | head -1 || true); sleep 0.05; done
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -1 || true)
[ -n "$window" ] && DISPLAY=$display xdotool windowactivate "$window" 2>/dev/null || true
sleep 3
angle=0
while kill -0 "$game" 2>/dev/null; do
  angle=$(( (angle + 23) % 360 ))
  read -r x y < <(python3 -c "import math; a = math.radians($angle); print(int(640 + 300 * math.cos(a)), int(512 + 300 * math.sin(a)))")
  DISPLAY=$display xdotool mousemove "$x" "$y" key space 2>/dev/null || true
  sleep 0.31
done
wait "$game" || true
python3 "$here/mix_figures.py" "$out/title.raw" "$out/busy.raw"
for f in "$build"/data/*.wav "$build"/data/*.mp3; do
  printf '%-18s DC %s  RMS %s\n' "$(basename "$f")" \
    "$(sox "$f" -n stat 2>&1 | awk '/Mean +amplitude/ {print $3}')" \
    "$(sox "$f" -n stat 2>&1 | awk '/RMS +amplitude/ {printf "%.1f dBFS", 20 * log($3) / log(10)}')"
done
echo "captures in $out"
