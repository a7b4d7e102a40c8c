#!/usr/bin/env bash
# Checks packages the way Debian would: lintian on the given .deb or .changes
# files (a .changes brings its source package too), then on what each binary
# package installs desktop-file-validate, appstreamcli, `man --warnings` on
# every manual page, and each program's --help against its pages. Any error
# or warning (or a hardening tag) fails. Needs lintian, desktop-file-utils,
# appstream, man-db and cmake.
# Usage: packaging/validate-deb.sh FILE.changes|FILE.deb...
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)

for tool in lintian desktop-file-validate appstreamcli man cmake; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (apt-get install lintian desktop-file-utils appstream man-db cmake)" >&2; exit 1; }
done

status=0
echo "== lintian $*"
# Overridden tags are shown (O:) with their reasons (N:); lintian's own
# --fail-on would count them too, so the tags decide: an error or warning
# fails, and so does any hardening tag.
lintian_output=$(lintian --display-info --show-overrides "$@") || status=1
[ -n "$lintian_output" ] && echo "$lintian_output"
grep -q '^[EW]: ' <<<"$lintian_output" && status=1
grep -q '^[EWI]: .*hardening-' <<<"$lintian_output" && status=1

debs=()
for file in "$@"; do
  case $file in
    *.changes) for deb in $(sed -n '/^Files:/,/^[^ ]/s/^ .* \([^ ]*\.deb\)$/\1/p' "$file"); do
                 debs+=("$(dirname "$file")/$deb"); done ;;
    *.deb) debs+=("$file") ;;
  esac
done

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
for deb in "${debs[@]}"; do
  case $deb in *-dbgsym_*) continue ;; esac
  dpkg-deb -x "$deb" "$contents"
done

echo "== desktop-file-validate"
for entry in "$contents"/usr/share/applications/*.desktop; do
  # Hints count as faults too (the validator exits 0 for them), but one is
  # meant: the study book stands both beside the game under Games and among
  # the language-learning programs under Education.
  report=$(desktop-file-validate "$entry" 2>&1 |
    grep -v 'nurariko-study.desktop: hint: value "Game;Education;Languages;" for key "Categories" in group "Desktop Entry" contains more than one main category') || true
  [ -z "$report" ] || { echo "$report"; status=1; }
done
echo "== appstreamcli validate"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml || status=1

echo "== man --warnings"
for page in "$contents"/usr/share/man/man6/*.6.gz "$contents"/usr/share/man/ja/man6/*.6.gz; do
  # At 80 columns, as man formats for a terminal of that width or a pipe.
  # Newer groff (1.23) also says when it cannot stretch a justified line:
  # Japanese text has no spaces to stretch, so that says nothing of the page.
  report=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null) || status=1
  report=$(grep -v 'warning \[page [0-9]*, line [0-9]*\]: cannot adjust line; underset by' <<<"$report" || true)
  [ -z "$report" ] || { echo "${page#"$contents"}: $report"; status=1; }
done

echo "== --help against the manual pages"
for program in "$contents"/usr/games/*; do
  command=$(basename "$program")
  for option in --help -h; do
    gunzip -c "$contents/usr/share/man/man6/$command.6.gz" >"$contents/$command.en.6"
    gunzip -c "$contents/usr/share/man/ja/man6/$command.6.gz" >"$contents/$command.ja.6"
    cmake -DPROGRAM="$program" -DOPTION=$option "-DPAGES=$contents/$command.en.6;$contents/$command.ja.6" \
      -P "$source_dir/tests/check_help.cmake" || status=1
  done
done

[ $status -eq 0 ] && echo "== no error, no warning" || echo "== see above" >&2
exit $status
