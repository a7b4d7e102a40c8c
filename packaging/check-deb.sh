#!/usr/bin/env bash
# Builds the Debian source package (debian/) from the last commit twice, in
# two folders of different paths, as dpkg-buildpackage -us -uc does on a
# packager's machine (source and binary packages, the tests run headless by
# dh_auto_test in the first build), then checks:
#  - the two builds are byte-identical (every .deb, the .dsc and the tarballs);
#  - packaging/validate-deb.sh on the .changes: lintian on the source and the
#    binary packages, the desktop entries, the metainfo, the manual pages
#    (man --warnings) and each program's --help against its pages.
# Needs the build dependencies of debian/control, dpkg-dev, debhelper, git, xz-utils
# and the tools validate-deb.sh names. Takes two full builds: run it on demand.
# Usage: packaging/check-deb.sh [WORK_DIR] (default build-check-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
work=$(realpath -m "${1:-build-check-deb}")
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
git diff --quiet HEAD -- || echo "$0: uncommitted changes are left out: the package is built from the last commit" >&2

rm -rf "$work"
first=$work/one
second=$work/two/other/path
mkdir -p "$first" "$second"
export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
# Unpacks the sources into $1 and builds them there: log in $1/build.log.
build() {
  local dir=$1 options=$2
  "$source_dir/packaging/orig-tarball.sh" "$dir" >/dev/null
  tar -xf "$dir/nurariko_$upstream.orig.tar.xz" -C "$dir"
  git archive --format=tar HEAD debian | tar -x -C "$dir/nurariko-$upstream"
  (cd "$dir/nurariko-$upstream" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc) >"$dir/build.log" 2>&1
}
# Both at once, which also halves the wait. The second skips the tests:
# building them must not change what ships.
echo "== dpkg-buildpackage -us -uc in $first and (without the tests) in $second"
build "$first" "$DEB_BUILD_OPTIONS" & one=$!
build "$second" "$DEB_BUILD_OPTIONS nocheck" & two=$!
failed=0
for job in "$one:$first" "$two:$second"; do
  if ! wait "${job%%:*}"; then
    tail -n 60 "${job#*:}/build.log"
    echo "== the build failed: ${job#*:}/build.log" >&2
    failed=1
  fi
done
[ $failed -eq 0 ] || exit 1
grep -E '^[0-9]+% tests passed|^The following tests FAILED' "$first/build.log" || true

status=0
echo "== reproducible: the two builds"
for file in "$first"/*.deb "$first"/*.dsc "$first"/*.tar.*; do
  name=$(basename "$file")
  if cmp -s "$file" "$second/$name"; then
    echo "same    $(sha256sum "$file" | cut -c1-16)  $name"
  else
    echo "DIFFERS $name"
    status=1
  fi
done

"$source_dir/packaging/validate-deb.sh" "$first"/*.changes || status=1
exit $status
