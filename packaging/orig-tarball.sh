#!/usr/bin/env bash
# Makes the upstream tarball that dpkg-buildpackage wants beside the source
# tree: ../nurariko_VERSION.orig.tar.xz, everything of the last commit but
# debian/, the version from debian/changelog. git gives every entry the last
# commit's time, so the same commit always gives the same bytes.
# Usage: packaging/orig-tarball.sh [DIR] (default: the folder above the clone)
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
upstream=${version#*:}
upstream=${upstream%-*}
out=$(realpath -m "${1:-..}")/nurariko_$upstream.orig.tar.xz
git diff --quiet HEAD -- || echo "$0: uncommitted changes are left out: the tarball holds the last commit" >&2
git archive --format=tar --prefix="nurariko-$upstream/" HEAD ':(exclude)debian' | xz -6 -T1 >"$out.part"
mv "$out.part" "$out"
echo "$out"
