#!/usr/bin/env bash
# Installs every Debian package the game, the settings program, the asset
# generator and the test suite need, and makes the Japanese locale the tests
# run under available. Safe to run again: what is there is left alone.
# kanjidic and edict are for the tests only: the idiom packs' content test
# checks levels and readings against them; nothing ships their text.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig-dev fonts-ipafont-gothic fonts-dejavu-core timgm6mb-soundfont
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libcairo2-dev libpango1.0-dev libmp3lame-dev libmpg123-dev libfluidsynth-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsqlite3-dev
  locales kanjidic edict poppler-utils faketime
)
LOCALE=ja_JP.UTF-8

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# locale -a spells it ja_JP.utf8.
has_locale() { locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; }
if [ ${#missing[@]} -eq 0 ] && has_locale; then exit 0; fi

SUDO=
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # Debian leaves sudo out when a root password is set: say what root must do.
    {
      [ ${#missing[@]} -eq 0 ] || echo "scripts/setup.sh: these Debian packages are missing: ${missing[*]}"
      has_locale || echo "scripts/setup.sh: the locale $LOCALE is not generated."
      echo "As root (su -), run this script again, or:"
      [ ${#missing[@]} -eq 0 ] || echo "  apt-get install --no-install-recommends ${missing[*]}"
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
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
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
