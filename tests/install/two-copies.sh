#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Two copies of the installed game at once, as a player starts them from two
# terminals, each round in a fresh home: `brellik --texts` twice, then
# `--add-text` of two files on one number. Then `--add-text` of a large text
# killed at random moments, each kill followed by a `--texts`. Prints how
# often each outcome came; run as root, it plays as the user nobody.
# Fails when a copy could not use the player's folder, when both copies said
# they had put their text under the number (one was lost), or when a kill's
# leftovers outlived the next command.
#   two-copies.sh BUILD_DIR [ROUNDS] [KILLS]
set -uo pipefail
build=$1 rounds=${2:-20} kills=${3:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
game=$work/root/usr/games/brellik
files=$work/files
mkdir -p "$files"
echo "first text" >"$files/A.txt"
echo "second text" >"$files/B.txt"
head -c 1000000 /dev/zero | tr '\0' 'a' >"$files/large.txt"
chmod -R a+rX "$work/root" "$files"

as_player=()
if ((EUID == 0)) && id nobody >/dev/null 2>&1; then as_player=(runuser -u nobody --); fi
# play HOME OUT ERR ARGUMENTS...: the game as the player, with that home.
play() {
  local home=$1 out=$2 err=$3
  shift 3
  "${as_player[@]}" env -i HOME="$home" PATH=/usr/bin:/bin "$game" "$@" >"$out" 2>"$err"
}
fresh_home() {
  local home=$work/home-$1
  mkdir -p "$home"
  [[ ${#as_player[@]} -eq 0 ]] || chown nobody "$home"
  echo "$home"
}

unusable=0
for round in $(seq "$rounds"); do
  home=$(fresh_home "list-$round")
  play "$home" "$work/1.out" "$work/1.err" --texts &
  play "$home" "$work/2.out" "$work/2.err" --texts &
  wait
  grep -q "cannot make or write" "$work/1.err" "$work/2.err" && unusable=$((unusable + 1))
done
echo "brellik --texts twice at once: $unusable of $rounds rounds had a copy that could not use the player's folder"

lost=0 refused=0
for round in $(seq "$rounds"); do
  home=$(fresh_home "add-$round")
  play "$home" "$work/1.out" "$work/1.err" --add-text "$files/A.txt" 21 &
  play "$home" "$work/2.out" "$work/2.err" --add-text "$files/B.txt" 21 &
  wait
  placed=$(cat "$work/1.out" "$work/2.out" | grep -c "^Text 21 is now")
  ((placed == 2)) && lost=$((lost + 1))
  grep -q "Text 21 is your own" "$work/1.err" "$work/2.err" && refused=$((refused + 1))
done
echo "brellik --add-text on one number twice at once: $lost of $rounds rounds both took it (one text lost), $refused of $rounds the second found the first's text and refused"

home=$(fresh_home kills)
play "$home" /dev/null /dev/null --texts
texts=$home/.local/share/brellik/Text
left=0 outlived=0
for _ in $(seq "$kills"); do
  "${as_player[@]}" env -i HOME="$home" PATH=/usr/bin:/bin "$game" --add-text "$files/large.txt" 20 --force \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 150)))"  # within the time a whole command takes
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  compgen -G "$texts/*.brellik-save.*" >/dev/null && left=$((left + 1))
  play "$home" /dev/null /dev/null --texts
  compgen -G "$texts/*.brellik-save.*" >/dev/null && outlived=$((outlived + 1))
done
echo "--add-text of 1 MB killed $kills times: $left kills left a temporary file, $outlived outlived the next --texts"

((unusable == 0 && lost == 0 && outlived == 0))
