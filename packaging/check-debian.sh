#!/usr/bin/env bash
# Tries the last commit on a Debian release the way a new user or Debian
# itself would, in a fresh minimal chroot made with debootstrap from Debian's
# archive (only git and ca-certificates installed, as on a bare system):
#  - bookworm, trixie: a clone, then scripts/test.sh as root; on trixie first
#    scripts/run.sh as an ordinary user with sudo (the game runs 400 Ticks on
#    the headless drivers);
#  - sid: a clone, the source package built as the README says
#    (packaging/orig-tarball.sh, then dpkg-buildpackage -us -uc with the
#    tests) by an ordinary user, lintian (pedantic) and validate-deb.sh on
#    the .changes, then autopkgtest on the built packages (the `null`
#    runner: the chroot itself is the test bed).
# Ends with one line: "check-debian: RELEASE PASS|FAIL ...".
# Slow (a full install, build and test run): run it on demand, as root, with
# debootstrap installed. The chroots are kept in NURARIKO_CHROOTS (default
# /var/cache/nurariko-chroots): the base system is made once and kept as a
# tarball, downloaded packages are kept for the next run, and each run starts
# from a fresh copy of the base. Builds use at most NURARIKO_JOBS (4) jobs.
# Usage: packaging/check-debian.sh bookworm|trixie|sid
set -euo pipefail
# All of it is read before it runs, so editing the script during a run
# (which takes long) cannot change what the run does.
main() {
release=${1:-}
case $release in
  bookworm | trixie | sid) ;;
  *) echo "usage: $0 bookworm|trixie|sid" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0: run as root (debootstrap and chroot need it)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "$0: debootstrap is missing (apt-get install debootstrap)" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cache=$(realpath -m "${NURARIKO_CHROOTS:-/var/cache/nurariko-chroots}")
jobs=${NURARIKO_JOBS:-4}
base=$cache/$release-base.tar
root=$cache/$release
debs=$cache/$release-debs
mkdir -p "$cache" "$debs"
git -C "$source_dir" diff --quiet HEAD -- || echo "$0: uncommitted changes are left out: the last commit is tried" >&2
commit=$(git -C "$source_dir" rev-parse --short HEAD)
start=$SECONDS

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  mounted=()
}
trap unmount_all EXIT
mount_in() { # mount_in TARGET ARGS...: mounts inside the chroot, undone on exit
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
# Never removes a tree that still has something mounted inside it.
fresh_root() {
  if findmnt -rn -o TARGET | grep -q "^$root\(/\|$\)"; then
    echo "$0: something is still mounted under $root: unmount it first" >&2
    exit 2
  fi
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
}

if [ ! -s "$base" ]; then
  echo "== debootstrap --variant=minbase $release (kept in $base)"
  fresh_root
  debootstrap --variant=minbase --include=git,ca-certificates --cache-dir="$debs" "$release" "$root" >"$cache/$release-debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/$release-debootstrap.log"; echo "check-debian: $release FAIL: debootstrap (see $cache/$release-debootstrap.log)"; exit 1; }
  tar -C "$root" -cf "$base.part" . && mv "$base.part" "$base"
fi
echo "== a fresh $release chroot in $root"
fresh_root
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# sudo wants to find the machine's own name.
printf '127.0.0.1 localhost\n127.0.1.1 %s\n' "$(uname -n)" >"$root/etc/hosts"
mount_in /proc -t proc proc
mount_in /sys -t sysfs -o ro sysfs
mount_in /dev/pts -t devpts -o newinstance,ptmxmode=0666 devpts
mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in /var/cache/apt/archives --bind "$debs"

# Runs a shell command in the chroot as USER, with a clean environment.
in_chroot() { # in_chroot USER COMMAND
  local user=$1 home=/root
  [ "$user" = root ] || home=/home/$user
  chroot "$root" /usr/bin/env -i HOME="$home" USER="$user" LOGNAME="$user" TERM=dumb \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
    CMAKE_BUILD_PARALLEL_LEVEL="$jobs" \
    runuser -u "$user" -- bash -c "$2"
}
# The last commit, cloned as a user would (the clone's own remote is this repository).
clone_as() { # clone_as USER DIR
  git -C "$source_dir" bundle create "$root/tmp/source.bundle" HEAD >/dev/null 2>&1
  in_chroot "$1" "git clone -q /tmp/source.bundle $2 && git -C $2 checkout -q $commit"
}
apt_in() { in_chroot root "DEBIAN_FRONTEND=noninteractive apt-get $*"; }
# A mirror that is not kept up to date serves Release files past their
# "Valid-Until" (unstable's last a week): apt then refuses them. The check
# says so and takes them anyway, since it tries builds, not the mirror.
apt_update() {
  local out
  out=$(apt_in "update -q" 2>&1) || true
  echo "$out"
  if grep -q 'is expired' <<<"$out"; then
    echo "== the mirror's Release file is out of date: apt is told to take it anyway"
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99nurariko-check-expired"
    apt_in "update -q"
  elif grep -qE '^(E|Err):' <<<"$out"; then
    return 1
  fi
}

log=$cache/$release.log
status=0
step=
counts=
# The ctest summaries of a log, on one line.
ctest_counts() { grep -E '^[0-9]+% tests passed' "$1" | sed 's/^/ /' | tr -d '\n' || true; }

# Each trial exits 3 and up at the step that failed; its output goes to the log too.
try_scripts() {
  set -e
  if [ "$release" = trixie ]; then
    echo "== scripts/run.sh as the sudo user tester (headless, 400 Ticks of play, which record the skipped idioms in the learning record in build/data)"
    apt_update && apt_in "install -y -q --no-install-recommends sudo" >/dev/null
    in_chroot root "useradd -m -G sudo tester && echo 'tester ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/tester && chmod 440 /etc/sudoers.d/tester"
    clone_as tester /home/tester/nurariko
    if ! in_chroot tester "cd ~/nurariko && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
         XDG_RUNTIME_DIR=\$(mktemp -d) scripts/run.sh --window --frames 400 --play --skip 40 && test -s build/data/gakushu.sqlite"; then
      echo "== FAILED: scripts/run.sh as tester"
      exit 3
    fi
  fi
  echo "== scripts/test.sh as root"
  clone_as root /root/nurariko
  in_chroot root "cd ~/nurariko && scripts/test.sh" || { echo "== FAILED: scripts/test.sh"; exit 4; }
}
try_source_package() {
  set -e
  echo "== the build tools and the build dependencies"
  apt_update
  apt_in "install -y -q --no-install-recommends build-essential dpkg-dev debhelper lintian autopkgtest desktop-file-utils appstream man-db cmake xz-utils" >/dev/null || exit 5
  in_chroot root "useradd -m builder"
  clone_as builder /home/builder/src/nurariko
  apt_in "build-dep -y -q /home/builder/src/nurariko" >/dev/null || exit 5
  echo "== the README's source-package commands as the user builder"
  in_chroot builder "cd ~/src/nurariko && packaging/orig-tarball.sh && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc" || { echo "== FAILED: dpkg-buildpackage"; exit 6; }
  changes=$(cd "$root/home/builder/src" && ls nurariko_*.changes)
  echo "== lintian --pedantic"
  lintian_out=$(in_chroot builder "lintian --pedantic --display-info --show-overrides ~/src/$changes") || true
  echo "$lintian_out"
  echo "$lintian_out" >"$cache/$release-lintian.txt"
  if grep -q '^[EW]: ' <<<"$lintian_out"; then echo "== FAILED: lintian"; exit 7; fi
  in_chroot builder "~/src/nurariko/packaging/validate-deb.sh ~/src/$changes" || { echo "== FAILED: validate-deb.sh"; exit 7; }
  echo "== autopkgtest (null runner)"
  in_chroot root "autopkgtest /home/builder/src/$changes -- null" || { echo "== FAILED: autopkgtest"; exit 8; }
}
set +e
if [ "$release" = sid ]; then try_source_package; else try_scripts; fi 2>&1 | tee "$log"
code=${PIPESTATUS[0]}
set -e
case $release in
  bookworm | trixie)
    case $code in
      0) ;;
      3) status=1 step="scripts/run.sh as a sudo user" ;;
      4) status=1 step="scripts/test.sh" ;;
      *) status=1 step="setting up the chroot" ;;
    esac
    counts="test.sh:$(ctest_counts "$log")"
    ;;
  sid)
    case $code in
      0) ;;
      5) status=1 step="installing the build dependencies" ;;
      6) status=1 step="dpkg-buildpackage" ;;
      7) status=1 step="lintian" ;;
      8) status=1 step="autopkgtest" ;;
      *) status=1 step="setting up the chroot" ;;
    esac
    tags=$(grep -cE '^[EWIPX]: ' "$cache/$release-lintian.txt" 2>/dev/null || true)
    kinds=$( (grep -oE '^[EWIPXO]:' "$cache/$release-lintian.txt" 2>/dev/null || true) | sort | uniq -c | awk '{printf " %s%s", $1, $2}')
    counts="build:$(ctest_counts "$log"); lintian: ${tags:-?} tags${kinds:+ (${kinds# })}"
    autopkg=$(grep -E '^smoke +(PASS|FAIL|SKIP)' "$log" | tail -n 1 || true)
    counts="$counts; autopkgtest: ${autopkg:-not run}"
    ;;
esac
unmount_all

elapsed=$((SECONDS - start))
time=$(printf '%dm%02ds' $((elapsed / 60)) $((elapsed % 60)))
if [ $status -eq 0 ]; then
  echo "check-debian: $release PASS at $commit in $time; $counts (log $log)"
else
  echo "check-debian: $release FAIL at $commit in $time: $step; $counts (log $log)"
fi
exit $status
}
main "$@"
