#!/usr/bin/env bash
# Builds an optimised copy, makes the .deb with cpack and checks it the way
# Debian would: lintian, desktop-file-validate and appstreamcli on what the
# package installs. Any error or warning (or a hardening tag) fails. It takes
# minutes: run it on demand, not in CI. Needs the packages lintian,
# desktop-file-utils and appstream.
# Usage: packaging/make-deb.sh [BUILD_DIR [CMAKE SETTING...]] (default build-deb),
# for example: packaging/make-deb.sh build-deb '-DNURARIKO_MAINTAINER=Name <address>'.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
shift $(( $# > 0 ? 1 : 0 ))

for tool in lintian desktop-file-validate appstreamcli dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (apt-get install lintian desktop-file-utils appstream dpkg-dev)" >&2; exit 1; }
done

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNURARIKO_SANITIZE=OFF \
  -DNURARIKO_TESTS=OFF -DNURARIKO_BENCH=OFF "${launcher[@]}" "$@" >/dev/null
cmake --build "$build"
rm -f "$build"/nurariko_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/nurariko_*.deb)
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{print $1, $6, $7, $8}'

status=0
echo "== lintian"
lintian_output=$(lintian --display-info --show-overrides --fail-on error,warning "$deb") || status=1
[ -n "$lintian_output" ] && echo "$lintian_output"
grep -q '^[EWI]: .*hardening-' <<<"$lintian_output" && status=1

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
echo "== desktop-file-validate"
for entry in "$contents"/usr/share/applications/*.desktop; do
  # Hints count as faults too: the validator exits 0 for them.
  report=$(desktop-file-validate "$entry" 2>&1) || status=1
  [ -z "$report" ] || { echo "$report"; status=1; }
done
echo "== appstreamcli validate"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml || status=1

[ $status -eq 0 ] && echo "== $deb: no error, no warning" || echo "== $deb: see above" >&2
exit $status
