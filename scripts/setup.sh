#!/usr/bin/env bash
# Installs every Debian package the game, the settings program, the asset
# generator and the test suite need. Safe to run again: apt skips what is there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig-dev fonts-ipafont-gothic fonts-dejavu-core timgm6mb-soundfont
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libcairo2-dev libpango1.0-dev libmp3lame-dev libmpg123-dev libfluidsynth-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # Debian leaves sudo out when a root password is set: say what root must do.
    {
      echo "scripts/setup.sh: these Debian packages are missing: ${missing[*]}"
      echo "Install them as root (su -), then run this again:"
      echo "  apt-get install --no-install-recommends ${missing[*]}"
      echo "or install sudo as root and add yourself to the sudo group."
    } >&2
    exit 1
  fi
  SUDO=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
