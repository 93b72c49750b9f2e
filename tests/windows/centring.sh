#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Runs the real game under a real window manager (openbox on a 1024 x 768
# Xvfb screen of its own) and checks that the outer rectangle, frame
# included, of each window stands centred on the screen within one pixel
# from its first appearance: the main window, a message box, an error box
# and the stage-clear dialog, the last at its first three showings, since
# a window the manager has framed once comes back hidden in between. Every
# box, the dialog, the help and the records declare the main window their
# owner (WM_TRANSIENT_FOR); the key typed the moment a box or the dialog
# has closed reaches the game; the main window's class is the one its menu
# entry names. The player's keys and clicks come from xdotool. At a scale of
# 2 the screen has twice the pixels each way and Qt draws every window at
# twice its size, as on a desktop scaled to 200 %; a window then stands
# within a pixel of the centre in its own, larger pixels.
#
# With "two-monitors", the screen is two monitors of 1920 x 1080 side by
# side (times the scale), the left one primary; the main window is moved to
# the right one before anything else opens, and everything opened after is
# expected centred on the right one.
#
#   centring.sh GAME DATA_DIR DESKTOP_ENTRY [SCALE [two-monitors]]
set -euo pipefail

game=$(realpath "$1")
data=$(realpath "$2")
desktop_entry=$(realpath "$3")
scale=${4:-1}
monitors=${5:-one}
if [[ $monitors == two-monitors ]]; then
  monitor_width=$((1920 * scale))
  screen_width=$((2 * monitor_width))
  screen_height=$((1080 * scale))
else
  screen_width=$((1024 * scale))
  screen_height=$((768 * scale))
fi
# Where the windows are to be centred: at first the primary monitor.
target_x=0 target_width=${monitor_width:-$screen_width}
failures=0
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"

start_game() {
  : >"$work/game.log"
  (cd "$1" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale exec "$game" >>"$work/game.log" 2>&1) &
  game_pid=$!
  pids+=("$game_pid")
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}

# Says why a window never came: whether the game still runs, what is on the
# screen instead, and what the game printed.
explain_missing() {
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "  the game still runs; visible windows:"
    visible_windows
  else
    local status=0
    wait "$game_pid" 2>/dev/null || status=$?
    echo "  the game has ended, with status $status"
  fi
  show_log "the game's output" "$work/game.log"
}

# shellcheck disable=SC2317 # called through wait_until
framed_or_game_ended() { visible_framed_window "$1" || ! kill -0 "$game_pid" 2>/dev/null; }

# Sets window to the one visible window titled exactly $2 once the manager
# has framed it; else fails with the reason, saying the window is $1.
await_window() {
  local what=$1 title=$2
  found_window=""
  wait_until 45 framed_or_game_ended "$title" || true
  if [[ -z $found_window ]]; then
    fail "$what: no framed window titled \"$title\" came (waited at most 45 s)"
    explain_missing
    return 1
  fi
  window=$found_window
}

# The outer rectangle of window $1, frame included: sets outer_x, outer_y,
# outer_w, outer_h.
measure_outer() {
  local info extents left right top bottom x y w h
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^  Width/ {print $2}' <<<"$info")
  h=$(awk '/^  Height/ {print $2}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$extents"
  outer_x=$((x - left)) outer_y=$((y - top))
  outer_w=$((w + left + right)) outer_h=$((h + top + bottom))
  frame="$left,$right,$top,$bottom"
}

# Checks the outer rectangle of window $2 against the centre of the target
# monitor, as it stands the moment the manager has framed it.
expect_centred() {
  local what=$1 id=$2
  measure_outer "$id"
  local want_x=$((target_x + (target_width - outer_w) / 2)) want_y=$(((screen_height - outer_h) / 2))
  local dx=$((outer_x - want_x)) dy=$((outer_y - want_y))
  if ((dx < -scale || dx > scale || dy < -scale || dy > scale)); then
    fail "$what: outer ${outer_w}x${outer_h} at $outer_x,$outer_y (frame $frame); centred is $want_x,$want_y, off by $dx,$dy"
  else
    echo "ok   $what: outer ${outer_w}x${outer_h} at $outer_x,$outer_y (centre $want_x,$want_y)"
  fi
}

# Window $2 declares window $3 its owner.
expect_owned() {
  local what=$1 id=$2 owner=$3 declared
  declared=$(xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
  if [[ -z $declared ]] || (($(printf '%d' "$declared") != owner)); then
    fail "$what: WM_TRANSIENT_FOR is \"${declared:-none}\", not the main window $(printf '0x%x' "$owner")"
  else
    echo "ok   $what: owned by the main window"
  fi
}

# A dock ties a window to its menu entry by the class the entry names.
expect_known_to_desktop() {
  local main=$1 class wanted
  class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
  wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
  if [[ -z $wanted || $class != "$wanted" ]]; then
    fail "main window: class \"$class\", the menu entry names \"$wanted\""
  else
    echo "ok   main window: class \"$class\", as the menu entry names"
  fi
}

# The main window on the right monitor, at a corner of its own: what opens
# later is centred there, wherever the primary lies.
move_to_right_monitor() {
  local main=$1
  [[ $monitors == two-monitors ]] || return 0
  xdotool windowmove --sync "$main" $((monitor_width + 150 * scale)) $((100 * scale))
  target_x=$monitor_width target_width=$monitor_width
}

# A window titled exactly $1 other than window $2 is visible and framed.
# shellcheck disable=SC2317 # called through wait_until
# Gone from the screen: unmapped or destroyed.
window_gone() { [[ $(xwininfo -id "$1" 2>/dev/null) != *IsViewable* ]]; }

another_framed_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    ((id != $2)) && window_framed "$id" && return 0
  done
  return 1
}

main_window_and_message_box() {
  # No practice texts: Start says the drawn one is missing.
  start_game "$(make_folder no-texts "" "")"
  local window
  if await_window "main window" "Brellik Ver.1.1"; then
    local main=$window
    expect_centred "main window" "$main"
    expect_known_to_desktop "$main"
    move_to_right_monitor "$main"
    xdotool windowactivate --sync "$main" key Return
    if await_window "message box" "Brellik"; then
      expect_centred "message box" "$window"
      expect_owned "message box" "$window" "$main"
      # Enter closes the box and the next Enter, typed as soon as it has
      # gone, starts again: a new box says the text is still missing. (Typed
      # before the box has gone, a slow build may still hand it to the box.)
      xdotool key Return
      wait_until 45 window_gone "$window" || fail "Enter left the message box open"
      xdotool key Return
      wait_until 45 another_framed_window "Brellik" "$window" ||
        fail "the key typed as the message box closed never reached the game"
    fi
    help_and_records "$main"
  fi
  stop_game
}

# The help (its document is missing here) and the records, between stages.
help_and_records() {
  local main=$1 window
  xdotool key Return
  wait_until 45 no_visible_window_titled "Brellik" || fail "the second message box stayed"
  xdotool mousemove --window "$main" $((517 * scale)) $((17 * scale)) click 1
  if await_window "help" "Brellik.hlp"; then expect_owned "help" "$window" "$main"; fi
  xdotool windowactivate --sync "$main" key ctrl+r
  if await_window "records" "記録"; then expect_owned "records" "$window" "$main"; fi
}

error_box() {
  # Level -1 leaves the speed field open; a letter typed into it is refused.
  start_game "$(make_folder free-level "ab" "0 5")"
  local window
  if await_window "main window" "Brellik Ver.1.1"; then
    local main=$window
    move_to_right_monitor "$main"
    xdotool windowactivate --sync "$main"
    xdotool mousemove --window "$main" $((300 * scale)) $((42 * scale)) click 1
    xdotool key End x
    if await_window "error box" "Brellik"; then
      expect_centred "error box" "$window"
      expect_owned "error box" "$window" "$main"
    fi
  fi
  stop_game
}

# The stage-clear dialog of one cleared stage: Enter starts the stage (the
# first time on the main window made active, after that typed the moment
# the dialog before has closed, to the window the keyboard went back to),
# a typist types the one letter of the text fast and steadily until the
# dialog is there. Sets window to it; fails saying why when it never comes.
clear_one_stage() {
  local showing=$1 main=$2
  [[ $showing == first ]] && xdotool windowactivate --sync "$main" key Return
  xdotool key --delay 25 --repeat 600 a &
  local typist=$!
  pids+=("$typist")
  local found=0
  await_window "stage-clear dialog, $showing showing" "Brellik" && found=1
  kill "$typist" 2>/dev/null || true
  wait "$typist" 2>/dev/null || true
  ((found)) || return 1
  # A lost stage would end in a message box of the same title instead.
  local size
  size=$(xwininfo -id "$window" | awk '/^  Width/ {w = $2} /^  Height/ {h = $2} END {print w "x" h}')
  if [[ $size != $((316 * scale))x$((82 * scale)) ]]; then
    fail "stage-clear dialog, $showing showing: a ${size} box came instead (the stage was lost?)"
    return 1
  fi
}

clear_dialog() {
  # Level 26 lasts ten seconds; each showing is answered by Esc, the same
  # level again, so the next stage is level 26 once more.
  start_game "$(make_folder level-26 "aaaaaaaaaaaaaaaaaaaa" "27 15")"
  local window
  await_window "main window" "Brellik Ver.1.1" || { stop_game; return; }
  local main=$window showing
  move_to_right_monitor "$main"
  for showing in first second third; do
    clear_one_stage "$showing" "$main" || break
    expect_centred "stage-clear dialog, $showing showing" "$window"
    expect_owned "stage-clear dialog, $showing showing" "$window" "$main"
    # Esc takes the same level again, and Enter, typed once the dialog has
    # gone, starts its next stage.
    xdotool windowactivate --sync "$window" key Escape
    if ! wait_until 45 no_visible_window_titled "Brellik"; then
      fail "stage-clear dialog, $showing showing: still on the screen 45 s after Esc"
      explain_missing
      break
    fi
    xdotool key Return
  done
  stop_game
}

start_display
if [[ $monitors == two-monitors ]]; then
  xrandr --setmonitor left "$monitor_width/508x$screen_height/286+0+0" screen
  xrandr --setmonitor right "$monitor_width/508x$screen_height/286+$monitor_width+0" none
  xrandr --listmonitors
fi
main_window_and_message_box
error_box
clear_dialog
exit $((failures > 0))
