#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game (for example --window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNURARIKO_TESTS=OFF -DNURARIKO_BENCH=OFF >/dev/null
cmake --build build
exec build/Nurariko "$@"
