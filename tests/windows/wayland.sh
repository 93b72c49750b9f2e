#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Runs the real game as a Wayland client of weston and reads what it asks
# of the compositor from Wayland's own log of its requests (WAYLAND_DEBUG):
# the message box, the records window, the help and the stage-clear dialog each
# name the main window their parent (xdg_toplevel.set_parent), so that a
# compositor can keep them over it. Weston runs in a window of an X screen
# of the test's own, which gives it a seat: xdotool types into weston's
# window, and weston hands the keys to the game as a compositor does.
# The game then runs on weston's X server (XWayland), where its box names
# the main window its owner (WM_TRANSIENT_FOR).
#
# Weston gives the keyboard back to the main window only once its fade of
# the closed box is over, and offers no protocol by which a client could
# take it before (weston's X window manager undoes a focus that an X client
# sets itself): the test prints how long no window had the keyboard, on
# Wayland and on XWayland, and fails on no time.
#
#   wayland.sh GAME DATA_DIR
set -euo pipefail

game=$(realpath "$1")
data=$(realpath "$2")
screen_width=1100 screen_height=850
failures=0
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"
# shellcheck source=weston-screen.sh
source "$(dirname "$0")/weston-screen.sh"

start_game() {
  : >"$work/game.log"
  (cd "$1" && QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 exec "$game" >>"$work/game.log" 2>&1) &
  game_pid=$!
  pids+=("$game_pid")
}

# The game on weston's X server, whose display weston names once it listens.
start_game_on_xwayland() {
  : >"$work/game.log"
  xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\)$/\1/p' "$work/weston.log")
  (cd "$1" && DISPLAY=$xwayland_display QT_QPA_PLATFORM=xcb exec "$game" >>"$work/game.log" 2>&1) &
  game_pid=$!
  pids+=("$game_pid")
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}

# The toplevels the game has titled $1, one object name a line, in order.
toplevels_titled() {
  sed -n "s/.*-> \(xdg_toplevel@[0-9]*\)\.set_title(\"$1\")\$/\1/p" "$work/game.log"
}

# shellcheck disable=SC2317 # called through wait_until
titled_count_reaches() { (($(toplevels_titled "$1" | wc -l) >= $2)); }

# The times, in ms of Wayland's log, at which the game's windows got the keyboard.
keyboard_entries() { sed -n 's/^\[ *\([0-9]*\)\.[0-9]*\] wl_keyboard@[0-9]*\.enter(.*/\1/p' "$work/game.log"; }

# shellcheck disable=SC2317 # called through wait_until
keyboard_entered() { (($(keyboard_entries | wc -l) >= $1)); }

# Sets toplevel to the $2-th toplevel titled $1 once the game has made it;
# else fails saying the window is $3.
await_toplevel() {
  local title=$1 nth=$2 what=$3
  if ! wait_until 45 titled_count_reaches "$title" "$nth"; then
    fail "$what: no toplevel titled \"$title\" came (waited at most 45 s)"
    show_log "the game's requests" "$work/game.log"
    return 1
  fi
  toplevel=$(toplevels_titled "$title" | sed -n "${nth}p")
}

# Toplevel $2 names toplevel $3 its parent.
expect_parent() {
  local what=$1 child=$2 parent=$3 named
  named=$(sed -n "s/.*-> $child\.set_parent(\(.*\))\$/\1/p" "$work/game.log" | tail -n 1)
  if [[ $named != "$parent" ]]; then
    fail "$what: $child names \"${named:-no parent}\" its parent, not the main window $parent"
  else
    echo "ok   $what: $child is a child of the main window $parent"
  fi
}

# The main window, once it has the keyboard: sets main to its toplevel.
await_main_window() {
  await_toplevel "Brellik Ver.1.1" 1 "main window" || return 1
  main=$toplevel
  wait_until 45 keyboard_entered 1 || {
    fail "the main window never got the keyboard"
    return 1
  }
}

# Once box $1 has gone, waits for the keyboard to come back to the main
# window, and prints how long no window had it: weston gives it back only
# when its fade of the closed window is over, and a compositor that offers
# no activation protocol lets no client take it before.
keyboard_back_after() {
  local box=$1 gone back
  if ! wait_until 45 keyboard_entered 3; then
    fail "the keyboard never came back after the message box closed"
    return 1
  fi
  gone=$(sed -n "s/^\[ *\([0-9]*\)\.[0-9]*\]  -> $box\.destroy().*/\1/p" "$work/game.log")
  back=$(keyboard_entries | sed -n 3p)
  echo "     the keyboard came back $((back - gone)) ms after the message box closed"
}

box_and_records() {
  # No practice texts: Start says the drawn one is missing.
  start_game "$(make_folder no-texts "" "")"
  local main toplevel
  if await_main_window; then
    xdotool key Return
    if await_toplevel "Brellik" 1 "message box"; then expect_parent "message box" "$toplevel" "$main"; fi
    xdotool key Return
    keyboard_back_after "$toplevel"
    xdotool key ctrl+r
    if await_toplevel "記録" 1 "records"; then expect_parent "records" "$toplevel" "$main"; fi
  fi
  stop_game
}

help_window() {
  # The help button, two Tabs from where the focus starts.
  start_game "$(make_folder help "" "")"
  local main toplevel
  if await_main_window; then
    xdotool key Tab Tab space
    if await_toplevel "Brellik.hlp" 1 "help"; then expect_parent "help" "$toplevel" "$main"; fi
  fi
  stop_game
}

clear_dialog() {
  # Level 26 lasts ten seconds; a typist types the one letter of the text
  # fast and steadily until the dialog is there.
  start_game "$(make_folder level-26 "aaaaaaaaaaaaaaaaaaaa" "27 15")"
  local main toplevel
  if await_main_window; then
    xdotool key Return
    xdotool key --delay 25 --repeat 600 a &
    local typist=$!
    pids+=("$typist")
    await_toplevel "Brellik" 1 "stage-clear dialog" && expect_parent "stage-clear dialog" "$toplevel" "$main"
    kill "$typist" 2>/dev/null || true
    wait "$typist" 2>/dev/null || true
  fi
  stop_game
}

# The main window's own surface: the one its first xdg_surface was made for.
main_surface() {
  sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\))$/\1/p' \
    "$work/game.log" | head -n 1
}
moves() { grep -c -- '-> wl_subsurface@[0-9]*\.set_position(' "$work/game.log" || true; }
# shellcheck disable=SC2317 # called through wait_until
moves_reach() { (($(moves) >= $1)); }
commits_of() { grep -c -- "-> $1\.commit()" "$work/game.log" || true; }

# A stage played with the compositor drawing the field: the letters move as
# positions of surfaces of the field's own, cut by a viewport, and the main
# window's surface is committed only now and then (its counters), not at
# every step. Turned off, the field is the main window's, painted by Qt.
field_through_compositor() {
  start_game "$(make_folder field "aaaaaaaaaaaaaaaaaaaa" "")"
  local main toplevel surface before after
  if await_main_window; then
    xdotool key Return
    if wait_until 45 moves_reach 50; then
      surface=$(main_surface)
      before=$(commits_of "$surface")
      if wait_until 45 moves_reach 250; then
        after=$(commits_of "$surface")
        if ! grep -q -- '-> wp_viewport@[0-9]*\.set_source(' "$work/game.log"; then
          fail "compositor's field: no piece is cut by a viewport"
        elif ((after - before > 40)); then
          fail "compositor's field: the main window was committed $((after - before)) times in 200 moves"
        else
          echo "ok   compositor's field: 200 moves, $((after - before)) commits of the main window"
        fi
      else
        fail "compositor's field: the letters stopped moving"
      fi
    else
      fail "compositor's field: no piece of the field moved as a surface"
      show_log "the game's requests" "$work/game.log"
    fi
  fi
  stop_game
}

field_through_qt() {
  BRELLIK_NO_SERVER_DRAWING=1 start_game "$(make_folder field-qt "aaaaaaaaaaaaaaaaaaaa" "")"
  local main toplevel surface
  if await_main_window; then
    surface=$(main_surface)
    xdotool key Return
    # shellcheck disable=SC2317 # called through wait_until
    commits_reach() { (($(commits_of "$surface") >= $1)); }
    if ! wait_until 45 commits_reach 100; then
      fail "Qt's field: the main window is not painted as the letters move"
    elif grep -q -- 'get_subsurface\|bind([0-9]*, "wp_viewporter"' "$work/game.log"; then
      fail "Qt's field: the field was drawn through the compositor though turned off"
    else
      echo "ok   Qt's field: turned off, Qt paints the field in the main window"
    fi
  fi
  stop_game
}

# On XWayland, as the X server sees it: the window with the keyboard, and
# the windows shown titled exactly $1.
on_xwayland() { DISPLAY=$xwayland_display "$@"; }
# shellcheck disable=SC2317 # called through wait_until
xwayland_window_shown() {
  xwayland_window=$(on_xwayland xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [[ -n $xwayland_window ]]
}
# shellcheck disable=SC2317 # called through wait_until
xwayland_focus_on() { [[ $(on_xwayland xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }

box_on_xwayland() {
  start_game_on_xwayland "$(make_folder no-texts-x "" "")"
  local main box started
  if ! wait_until 45 xwayland_window_shown "Brellik Ver.1.1" || ! wait_until 45 xwayland_focus_on "$xwayland_window"; then
    fail "XWayland: the main window never came with the keyboard"
    show_log "the game's output" "$work/game.log"
    stop_game
    return
  fi
  main=$xwayland_window
  xdotool key Return
  if wait_until 45 xwayland_window_shown "Brellik" && wait_until 45 xwayland_focus_on "$xwayland_window"; then
    box=$xwayland_window
    local declared
    declared=$(on_xwayland xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    if [[ -z $declared ]] || (($(printf '%d' "$declared") != main)); then
      fail "XWayland: the message box's WM_TRANSIENT_FOR is \"${declared:-none}\", not the main window"
    else
      echo "ok   XWayland: the message box is owned by the main window"
    fi
    started=$(now_ms)
    xdotool key Return
    if wait_until 45 xwayland_focus_on "$main"; then
      echo "     XWayland: the keyboard came back $(($(now_ms) - started)) ms after the message box closed"
    else
      fail "XWayland: the keyboard never came back to the main window"
    fi
  else
    fail "XWayland: no message box came with the keyboard"
  fi
  stop_game
}

start_display
start_weston --xwayland
box_and_records
help_window
clear_dialog
field_through_compositor
field_through_qt
box_on_xwayland
exit $((failures > 0))
