#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev clang
      clang-format libclang-rt-14-dev fonts-dejavu-core fonts-dejavu-extra git
      qt6-translations-l10n xvfb xauth openbox xfwm4 xdotool x11-utils at-spi2-core
      python3-pyatspi dbus-daemon pkg-config libgmime-3.0-dev libreadstat-dev pspp python3-pandas
      r-base-core libzip-dev
      g++-mingw-w64-x86-64-posix googletest wine wine64 xdg-utils
      msitools wixl g++-mingw-w64-i686-posix wine32:i386)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # Wine's 32-bit part, for the 32-bit Windows program, comes from the i386 architecture.
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  # The downloaded packages are not needed once installed, and the build needs the space.
  $sudo apt-get clean
fi
