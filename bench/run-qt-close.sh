#!/usr/bin/env bash
# How long the settings program and the study book take from the window
# manager's close to the end of the process, under Xvfb with openbox, as
# the player runs them (ja_JP.UTF-8; an ordinary user when run as root):
#   - each program with a fresh data folder and with a used one;
#   - the study book closed 0.1 s after its window shows, while it imports
#     a long missed-idioms list (10 000 rows) on its first start.
# Each case five times; prints the times in milliseconds. Needs xvfb,
# openbox, xdotool, wmctrl and python3.
#   bench/run-qt-close.sh [BUILD_DIR]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
. "$here/xvfb-session.sh"
start_xvfb 1280x1024
trap 'kill "$wm" "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

as_player=()
if [ "$(id -u)" -eq 0 ]; then
  id tester >/dev/null 2>&1 || useradd -m tester
  as_player=(runuser -u tester --)
fi

python3 - "$work/long.tsv" <<'PY'
import random, sys
random.seed(1)
rows = ["idiom\treading\tmeaning\ttimes_missed\ttimes_right\tlast_missed"]
for i in range(10000):
    idiom = "".join(chr(0x4E00 + random.randrange(3000)) for _ in range(4))
    rows.append(f"{idiom}\tよみ\t意味{i}\t{i % 5 + 1}\t{i % 3}\t2026-12-{i % 28 + 1:02d}T03:18:41Z")
open(sys.argv[1], "w").write("\n".join(rows) + "\n")
PY

# close_time PROGRAM DATA_HOME DELAY: milliseconds from the close to the exit.
close_time() {
  "${as_player[@]}" env DISPLAY="$display" LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 XDG_DATA_HOME="$2" \
    XDG_RUNTIME_DIR="$(mktemp -d)" bash -c '
      "$0" >/dev/null 2>&1 &
      pid=$!
      for _ in $(seq 100); do
        wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.1
      done
      [ -n "$wid" ] || { kill $pid; echo "no window" >&2; exit 1; }
      sleep "$1"
      t0=$(date +%s%N)
      wmctrl -i -c "$wid"
      wait $pid
      echo $(( ($(date +%s%N) - t0) / 1000000 ))' "$1" "$3"
}

own() { [ ${#as_player[@]} -eq 0 ] || chown -R tester "$1"; }

# run_case NAME PROGRAM DELAY PREPARE: five runs, each over a data folder PREPARE fills.
run_case() {
  local times=()
  for _ in 1 2 3 4 5; do
    local home=$work/home
    rm -rf "$home" && mkdir -p "$home/nurariko/data"
    own "$home"
    $4 "$home/nurariko/data"
    own "$home"
    times+=("$(close_time "$build/$2" "$home" "$3")")
  done
  echo "$1: ${times[*]} ms"
}

fresh() { rmdir "$1"; }
used() {
  cp "$work/long.tsv" "$1/nigate.tsv"
  printf '[Font]\nName=ＭＳ Ｐゴシック\n[BGM]\nSettei=0\n' >"$1/settei.ini"
  own "$1"
  # The study book imports the list on its first start: done once beforehand.
  close_time "$build/NurarikoStudy" "$(dirname "$(dirname "$1")")" 8 >/dev/null
}
long_list() { cp "$work/long.tsv" "$1/nigate.tsv"; }

run_case "NurarikoSettei, fresh data folder" NurarikoSettei 2 fresh
run_case "NurarikoSettei, used data folder" NurarikoSettei 2 used
run_case "NurarikoStudy, fresh data folder" NurarikoStudy 2 fresh
run_case "NurarikoStudy, used data folder (10 000 idioms)" NurarikoStudy 2 used
run_case "NurarikoStudy, closed during the first import" NurarikoStudy 0.1 long_list
