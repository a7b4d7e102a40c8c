#!/usr/bin/env bash
# Installs every Debian package the game, the settings program, the asset
# generator and the test suite need, and makes the Japanese locale the tests
# run under available. Safe to run again: what is there is left alone.
# kanjidic and edict are for the tests only: the idiom packs' content test
# checks levels and readings against them; nothing ships their text. sox
# measures the generated sounds (bench/run-mix-figures.sh).
set -euo pipefail

# Where Debian releases name a package differently, "A|B" takes the first one
# the archive has (and is content with whichever is installed).
PACKAGES=(
  build-essential cmake ninja-build 'pkgconf|pkg-config' clang 'libclang-rt-dev|libclang-rt-14-dev'
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig-dev fonts-ipafont-gothic fonts-dejavu-core timgm6mb-soundfont
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libcairo2-dev libpango1.0-dev libmp3lame-dev libmpg123-dev libfluidsynth-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsqlite3-dev
  locales kanjidic edict poppler-utils faketime
  sox libsox-fmt-mp3
)
LOCALE=ja_JP.UTF-8

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for entry in "${PACKAGES[@]}"; do
  found=
  IFS='|' read -ra names <<<"$entry"
  for p in "${names[@]}"; do installed "$p" && found=1 && break; done
  [ -n "$found" ] || missing+=("$entry")
done
# The first of "A|B" that the package lists offer (they must be up to date).
available() {
  local p
  IFS='|' read -ra names <<<"$1"
  for p in "${names[@]}"; do
    apt-cache policy "$p" 2>/dev/null | grep -qE '^ *Candidate: [^(]' && { echo "$p"; return; }
  done
  echo "${names[0]}"
}
# locale -a spells it ja_JP.utf8.
has_locale() { locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; }
if [ ${#missing[@]} -eq 0 ] && has_locale; then exit 0; fi

SUDO=
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # Debian leaves sudo out when a root password is set: say what root must do.
    {
      [ ${#missing[@]} -eq 0 ] || echo "scripts/setup.sh: these Debian packages are missing: ${missing[*]//|/ or }"
      has_locale || echo "scripts/setup.sh: the locale $LOCALE is not generated."
      echo "As root (su -), run this script again, or:"
      if [ ${#missing[@]} -gt 0 ]; then
        choice=()
        for entry in "${missing[@]}"; do choice+=("$(available "$entry")"); done
        echo "  apt-get install --no-install-recommends ${choice[*]}"
      fi
      has_locale || echo "  sed -i 's/^# *$LOCALE UTF-8/$LOCALE UTF-8/' /etc/locale.gen && locale-gen"
      echo "or install sudo as root and add yourself to the sudo group."
    } >&2
    exit 1
  fi
  SUDO=sudo
fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  choice=()
  for entry in "${missing[@]}"; do choice+=("$(available "$entry")"); done
  $SUDO apt-get install -y -q --no-install-recommends "${choice[@]}"
fi
if ! has_locale; then
  # Debian lists every locale in /etc/locale.gen, commented out.
  if grep -qE "^# *$LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i -E "s/^# *($LOCALE UTF-8)/\1/" /etc/locale.gen
  elif ! grep -qE "^$LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$LOCALE UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
