#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# start-count.sh [GAME [FLOOR [DATA]]]
#
# Counts the instructions the game and the bare window of its three faces
# (play_cost_floor --bare) run until their windows stand, under callgrind on
# an X screen of its own, and prints the two side by side. A count, unlike a
# time, comes out the same on a loaded machine. A window stands once it is
# visible and its count has stopped growing (less than 0.1 % in half a
# second): what Qt does while idle then adds next to nothing. The profiles
# stay in the folder it names, for callgrind_annotate. It prints, and never
# fails on a figure.

set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${BRELLIK_BUILD:-$here/../build/test}
game=${1:-$build/src/brellik}
floor=${2:-$build/bench/play_cost_floor}
data=${3:-$here/../data}
# The game runs from inside its data folder, so a path given from here is made whole.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
game=$(absolute "$game")
floor=$(absolute "$floor")
screen_width=1024
screen_height=768
# shellcheck source=../tests/windows/x-screen.sh
source "$here/../tests/windows/x-screen.sh"
profiles=$(mktemp -d)

counted() { callgrind_control -e "$1" 2>/dev/null | awk '/Th 1/ { gsub(",", "", $3); print $3 }'; }

window_visible() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }

count_settled() {
  local before after
  before=$(counted "$1")
  sleep 0.5
  after=$(counted "$1")
  [[ -n $before && -n $after ]] && ((after - before < after / 1000))
}

# count NAME COMMAND...: prints the instructions COMMAND ran until its window stood.
count() {
  local name=$1 pid total
  shift
  valgrind --tool=callgrind --callgrind-out-file="$profiles/$name.%p" "$@" \
    >"$profiles/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  if ! wait_until 300 window_visible "$pid" || ! wait_until 120 count_settled "$pid"; then
    echo "no window of $name stood within the bounds" >&2
    kill "$pid" 2>/dev/null
    return 0
  fi
  total=$(counted "$pid")
  callgrind_control -d "$pid" >/dev/null 2>&1
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$total"
}

start_display >/dev/null
game_count=$(cd "$data" && count game "$game")
bare_count=$(count bare "$floor" --bare 656 291)
printf '%-40s %15s\n' "instructions until the window stands" ""
printf '%-40s %15s\n' "game ($game)" "${game_count:-none}"
printf '%-40s %15s\n' "bare window of the three faces" "${bare_count:-none}"
if [[ -n $game_count && -n $bare_count ]]; then
  printf '%-40s %15s\n' "game ÷ bare" "$(awk -v g="$game_count" -v b="$bare_count" \
    'BEGIN { printf "%.2f", g / b }')"
fi
echo "profiles in $profiles (callgrind_annotate --inclusive=yes FILE)"
