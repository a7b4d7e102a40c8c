#!/usr/bin/env bash
# Listens to the game through SDL's disk audio driver, under Xvfb, in real
# time (about two and a half minutes):
#   1. 30 s of the title music: its loudness (RMS);
#   2. 70 s of play with a shot every 80 ms and the aim sweeping the arena, so
#      captures, verdicts and bumps sound over the music: no sample may clip;
#   3. 20 s of a 2-second MIDI piece chosen in settei.ini: the silences
#      between its repetitions.
# Needs xvfb, openbox, xdotool and python3. The build's data/settei.ini is
# set for each run and removed afterwards (a settings file already there is
# put back).
#   bench/run-audio-check.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-rel}" && pwd)
out=${2:-$(mktemp -d)}
mkdir -p "$out"
settings=$build/data/settei.ini
[ -e "$settings" ] && cp -p "$settings" "$out/settei.ini.kept"

display=:$((50 + RANDOM % 40))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -f "$settings"
  [ -e "$out/settei.ini.kept" ] && mv "$out/settei.ini.kept" "$settings"
  return 0
}
trap cleanup EXIT

# run NAME FRAMES [--play]: the game with its sound written to OUT/NAME.raw.
run() {
  local name=$1 frames=$2
  shift 2
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" \
    "$build/Nurariko" --frames "$frames" "$@" &
  game=$!
}

# 1. The title music.
printf '[BGM]\r\nSettei=0\r\n' > "$settings"
run title 1200
wait "$game"
echo "title music (1 s to 30 s):"
python3 "$here/mix_check.py" "$out/title.raw" --from 1 --to 30

# 2. A busy minute of play.
run busy 2800 --play
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --pid "$game" | head -1)
DISPLAY=$display xdotool windowactivate "$window" 2>/dev/null || true
angle=0
while kill -0 "$game" 2>/dev/null; do
  angle=$(( (angle + 7) % 360 ))
  x=$(python3 -c "import math; print(int(512 + 200 * math.cos(math.radians($angle))))")
  y=$(python3 -c "import math; print(int(384 + 200 * math.sin(math.radians($angle))))")
  DISPLAY=$display xdotool mousemove "$x" "$y" key space 2>/dev/null || true
  sleep 0.08
done
wait "$game" || true
echo "a busy minute of play:"
python3 "$here/mix_check.py" "$out/busy.raw"

# 3. A MIDI piece repeating: one long note for two seconds, then its end.
python3 - "$build/data/loop.mid" <<'EOF'
import struct, sys
track = bytes([0x00, 0xC0, 0x00,            # piano
               0x00, 0x90, 60, 100,         # note on at once
               0x8F, 0x00, 0x80, 60, 0,     # off 1920 ticks (2 s) later
               0x00, 0xFF, 0x2F, 0x00])     # end of track
midi = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track
open(sys.argv[1], "wb").write(midi)
EOF
printf '[BGM]\r\nSettei=1\r\nMusicName=%s\r\n' "$build/data/loop.mid" > "$settings"
run midi 800
wait "$game"
rm -f "$build/data/loop.mid"
echo "a 2-second MIDI piece repeating (silences of 10 ms and more):"
python3 "$here/mix_check.py" "$out/midi.raw" --from 1 --gaps
echo "captures in $out"
