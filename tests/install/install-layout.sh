#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch DESTDIR under /usr and checks that exactly
# the game's files land where Debian keeps a game's files.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null

app=org.brellik.Brellik
{
  echo usr/games/brellik
  echo usr/share/games/brellik/Brellik.hlp
  echo usr/share/games/brellik/Brellik.en.hlp
  for catalogue in "$source"/translations/*.ts; do
    name=${catalogue##*/}
    echo "usr/share/games/brellik/${name%.ts}.qm"
  done
  for file in "$source"/data/Text/*.txt "$source"/data/Text/*.wav; do
    echo "usr/share/games/brellik/Text/${file##*/}"
  done
  echo "usr/share/applications/$app.desktop"
  echo "usr/share/metainfo/$app.metainfo.xml"
  echo "usr/share/icons/hicolor/scalable/apps/$app.svg"
  for size in 16 22 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
  done
  echo usr/share/man/man6/brellik.6
} | sort >"$work/expected"
(cd "$work/root" && find . -mindepth 1 \( -type f -o -type l \) -printf '%P\n' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed"

[[ -x $work/root/usr/games/brellik ]] || { echo "the game is not executable"; exit 1; }
# The system's libraries are found where the system keeps them, with no search path of the game's.
if readelf -d "$work/root/usr/games/brellik" | grep -E 'RPATH|RUNPATH'; then
  echo "the installed game carries a library search path of its own"
  exit 1
fi
for file in "$source"/data/Brellik.hlp "$source"/data/Brellik.en.hlp "$source"/data/Text/*; do
  cmp "$file" "$work/root/usr/share/games/brellik/${file#"$source"/data/}"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  png=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [[ "$width x $height" == "$size x $size" ]] || { echo "$png is $width x $height"; exit 1; }
done

# The manual page's own version is the project's.
grep -q '^\.TH BRELLIK 6 .*"Brellik [0-9]' "$work/root/usr/share/man/man6/brellik.6"
echo "installed exactly the $(wc -l <"$work/expected") files of the game"
