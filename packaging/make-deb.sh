#!/usr/bin/env bash
# Builds an optimised copy, makes the .deb with cpack and checks it the way
# Debian would (packaging/validate-deb.sh). It takes minutes: run it on
# demand, not in CI. The Debian source package (debian/) is built and checked
# by packaging/check-deb.sh.
# Usage: packaging/make-deb.sh [BUILD_DIR [CMAKE SETTING...]] (default build-deb),
# for example: packaging/make-deb.sh build-deb '-DNURARIKO_MAINTAINER=Name <address>'.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
shift $(( $# > 0 ? 1 : 0 ))

command -v dpkg-shlibdeps >/dev/null || { echo "$0: dpkg-shlibdeps is missing (apt-get install dpkg-dev)" >&2; exit 1; }

# Reproducible: every date in the package is the last commit's, and no path
# of this checkout reaches the programs.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH
map="-ffile-prefix-map=$PWD=."

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNURARIKO_SANITIZE=OFF \
  -DNURARIKO_TESTS=OFF -DNURARIKO_BENCH=OFF "-DCMAKE_C_FLAGS=$map" "-DCMAKE_CXX_FLAGS=$map" \
  "${launcher[@]}" "$@" >/dev/null
cmake --build "$build"
rm -f "$build"/nurariko_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/nurariko_*.deb)
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{print $1, $6, $7, $8}'
packaging/validate-deb.sh "$deb"
