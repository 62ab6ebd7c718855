#!/usr/bin/env bash
# Installs what is missing (Debian 12), then configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
#        scripts/setup.sh --program-only [build-dir] [extra cmake arguments...]
#        scripts/setup.sh --packages-only
# --program-only builds the program's target alone (what running needs),
# not the tests and benchmarks; the folder is configured as for the tests,
# so that scripts/test.sh later builds the rest in it.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  xvfb xdotool x11-utils x11-xserver-utils imagemagick twm
  cups cups-client cups-bsd cups-filters poppler-utils libcups2-dev
  dbus at-spi2-core python3-pyatspi acl
  clang libclang-rt-14-dev
  qt6-translations-l10n
  weston qt6-wayland
  dpkg-dev file fakeroot lintian appstream desktop-file-utils man-db groff-base devscripts
  libacl1-dev libattr1-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # Other builds on the machine may hold the dpkg lock: wait for it rather
  # than fail, and try once more after a failed download.
  apt_get() { DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@"; }
  instalar() {
    apt_get update -qq && apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  }
  echo "Installing: ${missing[*]}"
  instalar || {
    echo "apt-get failed; trying once more in 10 s" >&2
    sleep 10
    instalar
  }
fi
[ "${1:-}" != --packages-only ] || exit 0
OBJETIVO=()
if [ "${1:-}" = --program-only ]; then
  OBJETIVO=(--target sudoku-velta)
  shift
fi

BUILD_DIR="${1:-build}"
shift || true
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" "${OBJETIVO[@]}" --parallel
