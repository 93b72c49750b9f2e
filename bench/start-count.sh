#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# start-count.sh [GAME [FLOOR [DATA]]]
#
# Counts the instructions the game and the bare window of its three faces
# (play_cost_floor --bare) run until their windows are mapped and until they
# stand, under callgrind on an X screen of its own, and prints them side by
# side. A count, unlike a time, comes out the same on a loaded machine. A
# window is mapped when the program asks the X server to map it: callgrind
# dumps a part before each such request, and the count to the last of them,
# the main window's, after its children's, is the count to the map. A window
# stands once it is visible and its count has stopped growing (less than
# 0.1 % in half a second): what Qt does while idle then adds next to nothing.
# The profiles stay in the folder it names, for callgrind_annotate. It prints,
# and never fails on a figure.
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

# parts_to PROFILE TRIGGER: the instructions of the parts dumped up to the
# last one TRIGGER dumped, or up to the last of all for none (callgrind's
# counts start again at each dump).
parts_to() {
  local profile=$1 trigger=$2 last=0 part number
  for part in "$profile".*; do
    number=${part##*.}
    [[ $number =~ ^[0-9]+$ ]] || continue
    if grep -q "Trigger: $trigger" "$part" && ((number > last)); then last=$number; fi
  done
  ((last > 0)) || return 0
  for ((number = 1; number <= last; ++number)); do
    grep -m1 '^summary:' "$profile.$number"
  done | awk '{ total += $2 } END { print total }'
}

# count NAME COMMAND...: prints the instructions COMMAND ran until its window
# was mapped and until it stood.
count() {
  local name=$1 pid
  shift
  valgrind --tool=callgrind --dump-before=xcb_map_window \
    --callgrind-out-file="$profiles/$name.%p" "$@" >"$profiles/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  if ! wait_until 300 window_visible "$pid" || ! wait_until 120 count_settled "$pid"; then
    echo "no window of $name stood within the bounds" >&2
    kill "$pid" 2>/dev/null
    return 0
  fi
  callgrind_control -d "$pid" >/dev/null 2>&1
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$(parts_to "$profiles/$name.$pid" --dump-before=xcb_map_window)" \
    "$(parts_to "$profiles/$name.$pid" '')"
}

ratio() { awk -v g="$1" -v b="$2" 'BEGIN { printf "%.2f", g / b }'; }

start_display >/dev/null
read -r game_mapped game_stands < <(cd "$data" && count game "$game")
read -r bare_mapped bare_stands < <(count bare "$floor" --bare 656 291)
printf '%-40s %15s %15s\n' "instructions until the window" "is mapped" "stands"
printf '%-40s %15s %15s\n' "game ($game)" "${game_mapped:-none}" "${game_stands:-none}"
printf '%-40s %15s %15s\n' "bare window of the three faces" "${bare_mapped:-none}" "${bare_stands:-none}"
if [[ -n ${game_mapped:-} && -n ${bare_mapped:-} && -n ${game_stands:-} && -n ${bare_stands:-} ]]; then
  printf '%-40s %15s %15s\n' "game ÷ bare" "$(ratio "$game_mapped" "$bare_mapped")" \
    "$(ratio "$game_stands" "$bare_stands")"
fi
echo "profiles in $profiles (callgrind_annotate --inclusive=yes FILE)"
