#!/usr/bin/env bash
# Listens to the game through SDL's disk audio driver, under Xvfb, in real
# time (about seven minutes):
#   1. 30 s of the title music: its loudness (RMS);
#   2. for each kind of piece (MP3 at a constant bit rate, MP3 at a variable
#      bit rate without a length header, MIDI), a loud 12.3 s test piece made
#      by bench/make_test_pieces.py, chosen in settei.ini:
#      a. 40 s on the title screen: when the first sound comes (the set-up
#         runs at title Tick 20, about 0.5 s in) and the period of its
#         repetitions (each piece starts with 0.3 s of silence);
#      b. 80 s of busy play, a shot every 80 ms with the aim sweeping the
#         arena: samples at full scale, and the game's peak memory.
# The game runs at nice -n -10 (as root), so that on a busy machine the disk
# driver keeps close to real time and the periods mean what they say.
# Needs xvfb, openbox, xdotool, sox, libmp3lame and python3. The build's
# data/settei.ini is set for each run and removed afterwards (a settings file
# already there is put back).
#   bench/run-audio-check.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-rel}" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"
settings=$build/data/settei.ini
[ -e "$settings" ] && cp -p "$settings" "$out/settei.ini.kept"
pieces=$out/pieces
python3 "$here/make_test_pieces.py" "$pieces"

. "$here/xvfb-session.sh"
start_xvfb 1024x768
cleanup() {
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -f "$settings"
  [ -e "$out/settei.ini.kept" ] && mv "$out/settei.ini.kept" "$settings"
  return 0
}
trap cleanup EXIT

# run NAME SECONDS [--play]: the game for that long by the clock (the disk
# driver writes in real time, whether the game keeps up or not), its sound
# written to OUT/NAME.raw and its peak memory to OUT/NAME.rss (KB).
run() {
  local name=$1 seconds=$2
  shift 2
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" \
    nice -n -10 /usr/bin/time -o "$out/$name.rss" -f %M timeout -k 5 "$seconds" "$build/Nurariko" "$@" 2>"$out/$name.log" &
  game=$!
}

# busy NAME SECONDS: a run of play with a shot every 80 ms.
busy() {
  run "$1" "$2" --play
  local window angle=0 x y pid= timer=
  # The game is the child of timeout, the child of time.
  while [ -z "$pid" ] && kill -0 "$game" 2>/dev/null; do
    timer=$(pgrep -P "$game" | head -1 || true)
    [ -n "$timer" ] && pid=$(pgrep -P "$timer" | head -1 || true)
    sleep 0.05
  done
  window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -1 || true)
  [ -n "$window" ] && DISPLAY=$display xdotool windowactivate "$window" 2>/dev/null || true
  while kill -0 "$game" 2>/dev/null; do
    angle=$(( (angle + 7) % 360 ))
    x=$(python3 -c "import math; print(int(512 + 200 * math.cos(math.radians($angle))))")
    y=$(python3 -c "import math; print(int(384 + 200 * math.sin(math.radians($angle))))")
    DISPLAY=$display xdotool mousemove "$x" "$y" key space 2>/dev/null || true
    sleep 0.08
  done
  wait "$game" || true
}

choose() { printf '[BGM]\r\nSettei=1\r\nMusicName=%s\r\n' "$1" > "$settings"; }

# 1. The title music.
printf '[BGM]\r\nSettei=0\r\n' > "$settings"
run title 30
wait "$game" || true
echo "title music (1 s to 30 s):"
python3 "$here/mix_check.py" "$out/title.raw" --from 1 --to 30 || true

# 2. Each kind of piece.
for piece in cbr.mp3 vbr.mp3 loop.mid; do
  choose "$pieces/$piece"
  run "quiet-$piece" 40
  wait "$game" || true
  busy "busy-$piece" 80
  echo "== $piece (12.3 s, 0.3 s of it leading silence)"
  echo "   on the title screen, 40 s:"
  python3 "$here/mix_check.py" "$out/quiet-$piece.raw" --periods || true
  echo "   peak memory $(( $(tail -1 "$out/quiet-$piece.rss") / 1024 )) MB"
  echo "   busy play, 80 s:"
  python3 "$here/mix_check.py" "$out/busy-$piece.raw" || true
  echo "   peak memory $(( $(tail -1 "$out/busy-$piece.rss") / 1024 )) MB"
  grep -v '^$' "$out/quiet-$piece.log" | head -3 || true
done
echo "captures in $out"
