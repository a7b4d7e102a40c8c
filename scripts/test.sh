#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite headless, under a
# Japanese locale.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNURARIKO_SANITIZE=ON -DNURARIKO_BENCH=OFF >/dev/null
cmake --build build-test

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d); export XDG_RUNTIME_DIR
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# As a Japanese player runs it; then the tests that read faces, files and
# Qt text once more under the plainest locale. Without the locale the first
# pass would quietly run under C.
if ! locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
  echo "scripts/test.sh: the locale ja_JP.UTF-8 is not generated (scripts/setup.sh makes it)." >&2
  exit 1
fi
# Every pass runs even when one before it failed, so one run shows every
# fault; the script fails if any did and ends by naming them.
failed=()
LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 ctest --test-dir build-test --output-on-failure -j2 --timeout 60 ||
  failed+=("the tests under ja_JP.UTF-8")
LC_ALL=C LANG=C ctest --test-dir build-test --output-on-failure -j2 --timeout 60 -L locale ||
  failed+=("the locale tests under C")
# A short fuzzing pass over the readers of untrusted files (clang, libFuzzer).
tests/fuzz/run-fuzzers.sh 20 || failed+=("the fuzzers")
if [ ${#failed[@]} -gt 0 ]; then
  printf 'scripts/test.sh: FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "scripts/test.sh: every pass passed"
