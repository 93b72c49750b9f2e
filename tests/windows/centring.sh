#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Runs the real game under a real window manager (openbox on a 1024 x 768
# Xvfb screen of its own) and checks that the outer rectangle, frame
# included, of each window stands centred on the screen within one pixel
# from its first appearance: the main window, a message box, an error box
# and the stage-clear dialog. The player's keys and clicks come from xdotool.
#
#   centring.sh GAME DATA_DIR
set -euo pipefail

game=$(realpath "$1")
data=$(realpath "$2")
screen_width=1024
screen_height=768
failures=0
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"

# A game folder with the given text in every practice text and the given settings.
make_folder() {
  local folder=$work/$1 text=$2 settings=$3
  mkdir -p "$folder/Text"
  cp "$data"/Text/*.wav "$folder/Text/"
  if [[ -n $text ]]; then
    for n in $(seq -w 1 57); do printf '%s' "$text" >"$folder/Text/Text$n.txt"; done
  fi
  [[ -n $settings ]] && printf '%s' "$settings" >"$folder/Text/datafile.dat"
  echo "$folder"
}

start_game() {
  (cd "$1" && QT_QPA_PLATFORM=xcb exec "$game" >>"$work/game.log" 2>&1) &
  game_pid=$!
  pids+=($game_pid)
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}

# The one visible window whose title is exactly $1, once it is there.
window_titled() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    # Mapped and framed: the manager has said how large the frame is.
    if [[ -n $id && $(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null) == *=* ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Checks the outer rectangle of window $2 against the screen centre.
expect_centred() {
  local what=$1 id=$2 info extents left right top bottom x y w h
  sleep 0.3  # let the manager finish placing it
  info=$(xwininfo -id "$id")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^  Width/ {print $2}' <<<"$info")
  h=$(awk '/^  Height/ {print $2}' <<<"$info")
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$extents"
  local outer_x=$((x - left)) outer_y=$((y - top))
  local outer_w=$((w + left + right)) outer_h=$((h + top + bottom))
  local want_x=$(((screen_width - outer_w) / 2)) want_y=$(((screen_height - outer_h) / 2))
  local dx=$((outer_x - want_x)) dy=$((outer_y - want_y))
  if ((dx < -1 || dx > 1 || dy < -1 || dy > 1)); then
    echo "FAIL $what: outer ${outer_w}x${outer_h} at $outer_x,$outer_y; centred is $want_x,$want_y"
    failures=$((failures + 1))
  else
    echo "ok   $what: outer ${outer_w}x${outer_h} at $outer_x,$outer_y (centre $want_x,$want_y)"
  fi
}

main_window_and_message_box() {
  # No practice texts: Start says the drawn one is missing.
  start_game "$(make_folder no-texts "" "")"
  local main
  main=$(window_titled "Brellik Ver.1.1") || { echo "FAIL main window never appeared"; failures=$((failures + 1)); stop_game; return; }
  expect_centred "main window" "$main"
  xdotool windowactivate --sync "$main" key Return
  local box
  box=$(window_titled "Brellik") || { echo "FAIL message box never appeared"; failures=$((failures + 1)); stop_game; return; }
  expect_centred "message box" "$box"
  stop_game
}

error_box() {
  # Level -1 leaves the speed field open; a letter typed into it is refused.
  start_game "$(make_folder free-level "ab" "0 5")"
  local main
  main=$(window_titled "Brellik Ver.1.1") || { echo "FAIL main window never appeared"; failures=$((failures + 1)); stop_game; return; }
  xdotool windowactivate --sync "$main"
  xdotool mousemove --window "$main" 300 42 click 1
  xdotool key End x
  local box
  box=$(window_titled "Brellik") || { echo "FAIL error box never appeared"; failures=$((failures + 1)); stop_game; return; }
  expect_centred "error box" "$box"
  stop_game
}

clear_dialog() {
  # Level 26 lasts ten seconds; a typist pressing the one letter of the text
  # fast and steadily types every letter before it can leave the field.
  start_game "$(make_folder level-26 "aaaaaaaaaaaaaaaaaaaa" "27 15")"
  local main
  main=$(window_titled "Brellik Ver.1.1") || { echo "FAIL main window never appeared"; failures=$((failures + 1)); stop_game; return; }
  xdotool windowactivate --sync "$main" key Return
  xdotool key --delay 25 --repeat 600 a &
  local typist=$!
  pids+=($typist)
  local dialog
  dialog=$(window_titled "Brellik") || { echo "FAIL stage-clear dialog never appeared"; failures=$((failures + 1)); kill "$typist" 2>/dev/null; stop_game; return; }
  kill "$typist" 2>/dev/null || true
  # A lost stage would end in a message box of the same title instead.
  local size
  size=$(xwininfo -id "$dialog" | awk '/^  Width/ {w = $2} /^  Height/ {h = $2} END {print w "x" h}')
  if [[ $size != 316x82 ]]; then
    echo "FAIL the stage ended without the stage-clear dialog"
    failures=$((failures + 1))
    stop_game
    return
  fi
  expect_centred "stage-clear dialog, first showing" "$dialog"
  stop_game
}

start_display
main_window_and_message_box
error_box
clear_dialog
exit $((failures > 0))
