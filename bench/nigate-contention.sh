#!/bin/sh
# Two games at once, and a game while the study book removes rows, all on one
# nigate.tsv for SECONDS (default 60): counts the results lost and the
# removals undone. Every game skips rounds at a steady pace, each skip
# recording two missed idioms, so its results are known.
#   bench/nigate-contention.sh BUILD_DIR [SECONDS] [REMOVER]
# REMOVER is a built bench/nigate_contention.cpp (made from BUILD_DIR when missing).
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-60}
remover=${3:-}
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "$remover" ]; then
  remover=$work/remover
  g++ -std=c++20 -O1 -I"$src" "$src/bench/nigate_contention.cpp" "$build/common/libnurariko_common.a" -o "$remover"
fi

fresh() {  # a data folder with the game's files and none of the player's
  mkdir -p "$work/$1"
  for f in "$build"/data/*; do
    case $(basename "$f") in record1.dat|tuika.ini|settei.ini|nigate.tsv*|*.lock) ;; *) [ -f "$f" ] && cp "$f" "$work/$1/" ;; esac
  done
}

# One game: a skip every 100 ms for the given time; it writes down how many
# results it made (two per skip) in $work/made-NAME.
game() {
  { echo "wait 100"; echo "key shift"; echo "wait 1"
    end=$(( $(date +%s) + seconds )); n=0
    while [ "$(date +%s)" -lt "$end" ]; do echo "key shift"; echo "wait 1"; n=$((n + 1)); sleep 0.1; done
    echo $((2 * n)) > "$work/made-$3"
  } | "$build/nurariko-replay" --data "$1" --seed "$2" > "$work/game-$3.out"
}
made() { cat "$work/made-$1"; }

# Results in the file: the missed counts of every row but the markers.
results() {
  awk -F'\t' 'NR > 1 && $1 !~ /^削除/ { n += $4 + $5 } END { print n + 0 }' "$1/nigate.tsv"
}

fresh solo
game "$work/solo" 11 solo
solo=$(results "$work/solo")

fresh two
game "$work/two" 11 a & game "$work/two" 12 b & wait
two=$(results "$work/two")

fresh book
game "$work/book" 11 c & "$remover" "$work/book/nigate.tsv" "$seconds" > "$work/removals" & wait
book=$(results "$work/book")
undone=$(awk -F'\t' 'NR > 1 && $1 ~ /^削除/' "$work/book/nigate.tsv" | wc -l)

echo "one game alone:             $solo kept of $(made solo)"
echo "two games at once:          $two kept of $(( $(made a) + $(made b) ))"
echo "game + study-book removals: $book kept of $(made c); $(cat "$work/removals") removals, $undone undone"
