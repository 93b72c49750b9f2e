#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages one purpose needs, and only those that are
# missing, so a second run costs a few dpkg queries.
#   scripts/install-packages.sh play      build and play the game
#   scripts/install-packages.sh test      build it and run every test
#   scripts/install-packages.sh package   build the Debian package
set -euo pipefail
cd "$(dirname "$0")/.."

# One package a line, so a list can grow without touching its neighbours.
build_packages=(
  g++
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-tools-dev
  qt6-l10n-tools
  libasound2-dev
  libxcb1-dev
  libwayland-dev
  wayland-protocols
  qt6-base-private-dev
  libsqlite3-dev
  librsvg2-bin
)
play_packages=(
  libqt6sql6-sqlite
  fonts-ipafont
  fonts-ipaexfont
  fonts-kouzan-mouhitsu
  fonts-aoyagi-kouzan-t
)
test_packages=(
  libgtest-dev
  reuse
  lintian
  appstream
  desktop-file-utils
  xvfb
  openbox
  xdotool
  at-spi2-core
  dbus-daemon
  gir1.2-atspi-2.0
  python3-gi
  inotify-tools
  debhelper
  dpkg-dev
  x11-utils
  x11-xserver-utils
  x11-apps
  libx11-dev
  libxdamage-dev
  libxfixes-dev
  libxtst-dev
  clang-14
  libfuzzer-14-dev
  libclang-rt-14-dev
  weston
  xwayland
  qt6-wayland
  sqlite3
)
# The rest of what the package needs to build comes from debian/control;
# the test run builds the package too.
package_packages=(
  build-essential
  dpkg-dev
  debhelper
  lintian
)

case ${1-} in
  play) packages=("${build_packages[@]}" "${play_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${play_packages[@]}" "${test_packages[@]}" "${package_packages[@]}") ;;
  package) packages=("${package_packages[@]}") ;;
  *)
    echo "usage: $0 play|test|package" >&2
    exit 2
    ;;
esac

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
updated=false
update_once() { $updated || apt_get update -q; updated=true; }

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  update_once
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ $1 != play ]] && ! dpkg-checkbuilddeps 2>/dev/null; then
  update_once
  apt_get build-dep -y -q --no-install-recommends ./
fi
