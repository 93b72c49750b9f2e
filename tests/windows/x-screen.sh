# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Sourced by the tests that need a real X screen. It makes the scratch
# folder $work and the list pids, both cleared away on exit; fail counts a
# failure in $failures and says it; make_folder makes a game folder from
# the data in $data; start_display
# starts an Xvfb screen of screen_width x screen_height on a display number
# the server picks, and openbox on it, and exports DISPLAY. wait_until and
# the window helpers below wait for what a test looks for, never longer
# than a bound, and say what they were waiting for when it never came.

pids=()

# Waits for what it stops, so a server's shutdown is over before the next
# test's server may take its display number.
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [[ -n ${work:-} ]] && rm -rf "$work"
}
trap cleanup EXIT
# Stopped from outside (a timeout, a closed pipe), it still takes its X server down.
trap 'exit 2' INT TERM HUP PIPE

work=$(mktemp -d)

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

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

# Milliseconds on a clock that only goes forward.
now_ms() {
  local seconds micros
  IFS=. read -r seconds micros <<<"$EPOCHREALTIME"
  echo $((seconds * 1000 + 10#$micros / 1000))
}

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds, every tenth
# of a second; fails once SECONDS have gone by without success.
wait_until() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.1
  done
}

# Prints a log's last lines under a heading, to say why something never came.
show_log() {
  local what=$1 file=$2
  [[ -s $file ]] || return 0
  echo "  --- last lines of $what ---"
  tail -n 20 "$file" | sed 's/^/  | /'
}

manager_checked_in() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }

server_answers() { xdpyinfo >/dev/null 2>&1; }

# One try at an X screen and its manager: the server on a display number
# nobody else uses, chosen by the server itself, then openbox on it. Says
# why when it fails, and leaves nothing running then.
try_display() {
  local fifo=$work/display.$1 server manager display_number=""
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
    3>"$fifo" 2>"$work/xvfb.log" &
  server=$!
  pids+=("$server")
  read -r -t 20 display_number <"$fifo" || true
  if [[ -z $display_number ]]; then
    echo "Xvfb did not announce a display within 20 s" >&2
  else
    export DISPLAY=:$display_number
    if ! wait_until 10 server_answers; then
      echo "the X server on $DISPLAY did not answer within 10 s" >&2
    else
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
      manager=$!
      pids+=("$manager")
      # The manager is up once it has put its check window on the root.
      if wait_until 10 manager_checked_in; then
        echo "screen $DISPLAY, ${screen_width} x ${screen_height}, openbox"
        return 0
      fi
      echo "openbox did not put its check window on the root of $DISPLAY within 10 s" >&2
      show_log "openbox's output" "$work/openbox.log" >&2
      kill "$manager" 2>/dev/null || true
    fi
  fi
  kill -0 "$server" 2>/dev/null || echo "  the X server has ended" >&2
  show_log "the X server's output" "$work/xvfb.log" >&2
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  return 1
}

# A screen that fails to come up is tried again, on a number the next server
# picks: a loaded machine has been seen to lose one now and then.
start_display() {
  local attempt
  for attempt in 1 2 3; do
    try_display "$attempt" && return 0
    echo "X screen, try $attempt of 3, failed" >&2
  done
  exit 1
}

# The visible windows, one "id title" a line, to say what was there instead.
visible_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "  $id \"$(xdotool getwindowname "$id" 2>/dev/null)\""
  done
}

# A window is framed once the manager manages it: mapped by it (WM_STATE
# Normal) and told the size of its frame.
window_framed() {
  [[ $(xprop -id "$1" WM_STATE 2>/dev/null) == *"window state: Normal"* &&
    $(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) == *=* ]]
}

# Sets found_window to the visible, framed window titled exactly $1, if any.
visible_framed_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    if window_framed "$id"; then
      found_window=$id
      return 0
    fi
  done
  return 1
}

no_visible_window_titled() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
