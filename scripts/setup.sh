#!/usr/bin/env bash
# Installs on Debian or Ubuntu what the named parts of the work need, only what is missing.
#   scripts/setup.sh program [tests] [deb] [windows]
#   scripts/setup.sh --list SET...    only prints the packages of the sets
# Each set is listed once, here:
#   program  building and running the gadget (on X11, and natively on Wayland desktops that offer
#            layer-shell: wayland-client, the protocols, xkbcommon, Qt's Wayland platform for dialogs)
#   tests    what the test command adds: GoogleTest, Google Benchmark, a virtual X display and the
#            tools that drive it, a tiling window manager (i3), clang's sanitizer runtime and
#            clang-format, which the sources are laid out with; headless Wayland compositors (sway
#            with layer-shell, weston without) and grim for their screenshots; a private session
#            bus (dbus) for the desktop's screen saver
#   deb      what building and checking the Debian package adds
#   windows  what the Windows build adds: the cross compiler, NSIS, GoogleTest's sources, Wine and
#            the X libraries Wine loads at run time
# Safe to run again at any time.
set -euo pipefail

PROGRAM_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libx11-dev libxcb-shm0-dev libxcb-screensaver0-dev
  libwayland-dev wayland-protocols libxkbcommon-dev qt6-wayland
  fonts-dejavu-core
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils x11-apps imagemagick i3-wm
  clang libclang-rt-14-dev clang-format
  sway grim weston dbus
)
DEB_PACKAGES=(
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
)
WINDOWS_PACKAGES=(
  cmake ninja-build mingw-w64 nsis googletest wine wine64 imagemagick
  libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3
)

list_only=0
if [ "${1:-}" = --list ]; then list_only=1; shift; fi
if [ $# -eq 0 ]; then
  echo "usage: scripts/setup.sh [--list] program [tests] [deb] [windows]" >&2
  exit 2
fi
wanted=()
for set in "$@"; do
  case $set in
    program) wanted+=("${PROGRAM_PACKAGES[@]}") ;;
    tests) wanted+=("${TEST_PACKAGES[@]}") ;;
    deb) wanted+=("${DEB_PACKAGES[@]}") ;;
    windows) wanted+=("${WINDOWS_PACKAGES[@]}") ;;
    *) echo "setup.sh: no set of packages called '$set' (program, tests, deb, windows)" >&2; exit 2 ;;
  esac
done
if ((list_only)); then
  printf '%s\n' "${wanted[@]}" | sort -u
  exit 0
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
