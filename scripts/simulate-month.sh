#!/usr/bin/env bash
# Plays a month of evenings through the real game (nurariko-replay on the
# headless platform, the clock moved with faketime) into a data folder, so
# that the study book's 学習の記録 has a month of answers to show:
#   scripts/simulate-month.sh BUILD_DIR DATA_DIR [DAYS]
# DATA_DIR gets a copy of the game's data folder; its learning record grows
# by every answer. The player gets better as the days go by.
set -euo pipefail
build=${1:?build folder}
data=${2:?data folder}
days=${3:-30}
command -v faketime >/dev/null || { echo "simulate-month.sh: faketime is needed (apt-get install faketime)" >&2; exit 1; }
mkdir -p "$data"
cp -rn "$build/data/." "$data/"
now=$(date +%s)
RANDOM=7
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
for ((day = days; day >= 0; day--)); do
  (( RANDOM % 5 == 0 )) && continue  # an evening off
  rounds=$(( 4 + RANDOM % 8 ))
  script=$(mktemp)
  {
    echo "wait 100"
    echo "key shift"
    echo "wait 2"
    for ((r = 0; r < rounds; r++)); do
      for row in 0 1; do
        # Right answers grow from about half to about nine in ten.
        if (( RANDOM % 100 < 50 + 40 * (days - day) / days )); then echo "answer right"; else echo "answer wrong"; fi
      done
      echo "key shift"
      echo "wait 2"
    done
  } >"$script"
  when=$(( now - day * 86400 - 3 * 3600 ))
  practice=()
  (( day % 3 == 0 )) && practice=(--practice)
  faketime "@$when" "$build/nurariko-replay" --data "$data/" --seed "$day" "${practice[@]}" "$script" >/dev/null ||
    echo "simulate-month.sh: the evening $day days ago ended early; its answers so far are kept" >&2
  rm -f "$script"
done
