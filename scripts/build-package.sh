#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Builds the Debian package from a copy of the tree in the given folder (below
# build/), so the sources stay as they are and the .deb lands in that folder.
# Further arguments go to DEB_BUILD_OPTIONS (nocheck skips the test suite).
# Prints the .deb's path.
set -euo pipefail
cd "$(dirname "$0")/.."

# The project's version is the one source; the changelog must follow it.
project=$(sed -n 's/^project(Brellik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(sed -n '1s/^brellik (\([^)]*\)).*/\1/p' debian/changelog)
if [[ $packaged != "$project" ]]; then
  echo "debian/changelog is at $packaged, the project at $project" >&2
  exit 1
fi

out=$1
shift
tree=$out/brellik-$project
rm -rf "$out"
mkdir -p "$tree"
tar -c --exclude-vcs --exclude='./build*' --exclude=./run --exclude='./obj-*' -f - . | tar -x -C "$tree"
(cd "$tree" && DEB_BUILD_OPTIONS="$* parallel=$(nproc)" dpkg-buildpackage -us -uc -b >../build.log 2>&1) || {
  tail -n 60 "$out/build.log" >&2
  echo "the package did not build; the whole log is $out/build.log" >&2
  exit 1
}
ls "$PWD/$out"/brellik_"$project"_*.deb
