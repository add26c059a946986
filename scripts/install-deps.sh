#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Vespria need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev hyperfine
  xvfb xauth xdotool x11-utils xclip openbox imagemagick faketime libfaketime
  fonts-dejavu-core fonts-wqy-microhei fonts-symbola
  libicu-dev
  desktop-file-utils appstream
  libical-dev python3-icalendar
  poppler-utils
  dbus dunst
  radicale xandikos python3-caldav apache2-utils
  qtkeychain-qt6-dev gnome-keyring
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
