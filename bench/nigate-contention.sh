#!/bin/sh
# Writers at once on one nigate.tsv for SECONDS (default 60): two games, and
# a game while the study book removes rows. Counts the results lost and the
# removals undone.
#   bench/nigate-contention.sh DRIVER [SECONDS] [BUILD_DIR]
# DRIVER is bench/nigate_contention.cpp built against a common library:
#   g++ -std=c++20 -O1 -I. bench/nigate_contention.cpp build/common/libnurariko_common.a -o /tmp/driver
# (add -DNURARIKO_UNLOCKED for a library without nigate_file.h, whose
# writers took no lock). With BUILD_DIR the games are also real ones:
# BUILD_DIR/nurariko-replay skipping a round every 100 ms (two missed idioms each).
set -eu
driver=$1
seconds=${2:-60}
build=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Results in the file: the counts of every row but the study book's markers.
results() { awk -F'\t' 'NR > 1 && $1 !~ /^削除/ { n += $4 + $5 } END { print n + 0 }' "$1/nigate.tsv"; }
undone() { awk -F'\t' 'NR > 1 && $1 ~ /^削除/' "$1/nigate.tsv" | wc -l; }

fresh() {  # a data folder with the game's files and none of the player's
  mkdir -p "$work/$1"
  if [ -n "$build" ]; then
    for f in "$build"/data/*; do
      case $(basename "$f") in record1.dat|tuika.ini|settei.ini|nigate.tsv*|*.lock|*.tmp-*) ;; *) [ -f "$f" ] && cp "$f" "$work/$1/" ;; esac
    done
  fi
}

# A real game on folder $1 with seed $2; how many results it made goes to $work/made-$3.
replay() {
  { echo "wait 100"; echo "key shift"; echo "wait 1"
    end=$(( $(date +%s) + seconds )); n=0
    while [ "$(date +%s)" -lt "$end" ]; do echo "key shift"; echo "wait 1"; n=$((n + 1)); sleep 0.1; done
    echo $((2 * n)) > "$work/made-$3"
  } | "$build/nurariko-replay" --data "$work/$1" --seed "$2" > /dev/null
}
emulated() { "$driver" game "$work/$1/nigate.tsv" "$seconds" "$2" > "$work/made-$3"; }
remover() { "$driver" remove "$work/$1/nigate.tsv" "$seconds" > "$work/removals-$1"; }
made() { cat "$work/made-$1"; }

report() {  # kind
  fresh "$1-two"
  $1 "$1-two" 11 "$1-a" & $1 "$1-two" 12 "$1-b" & wait
  made=$(( $(made "$1-a") + $(made "$1-b") )); kept=$(results "$work/$1-two")
  echo "$1 games, two at once:        $kept of $made results kept, $((made - kept)) lost"
  fresh "$1-book"
  $1 "$1-book" 13 "$1-c" & remover "$1-book" & wait
  made=$(made "$1-c"); kept=$(results "$work/$1-book")
  echo "$1 game + study-book removals: $kept of $made results kept, $((made - kept)) lost;" \
       "$(undone "$work/$1-book") of $(cat "$work/removals-$1-book") removals undone"
}

report emulated
if [ -n "$build" ]; then report replay; fi
