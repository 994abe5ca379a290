#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the project needs; skips what is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libasound2-dev
  libglib2.0-dev
  libexpat1-dev
  locales
  libpng-dev
  libcairo2-dev libpango1.0-dev fontconfig fonts-liberation2
  libfontconfig-dev libfreetype-dev
  libgtk-3-dev libx11-dev xvfb xauth
  # libxcb: the display suites' first connection waits through a reset of the X server.
  libxcb1-dev
  openbox xdotool
  # setxkbmap: the key tests switch the test display to a German layout and back.
  x11-xkb-utils
  # xrandr: a display test changes the test display's size and back.
  x11-xserver-utils
  # OpenGL in a compatibility context through EGL, on Mesa's software renderer (no GPU, no display
  # needed), and GLU for tessellation and image scaling.
  libegl-dev libgl-dev libopengl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri
  # The fuzz targets: Clang, its libFuzzer and sanitizer run-times, llvm-symbolizer for their reports.
  clang libclang-rt-dev llvm
)

# One query for the whole list: a package that dpkg does not know at all is left out of its answer.
declare -A installed=()
while read -r name status; do
  [[ $status == "install ok installed" ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -v installed[$p] ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
