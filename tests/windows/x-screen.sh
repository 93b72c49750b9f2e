# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Sourced by the tests that need a real X screen. It makes the scratch
# folder $work and the list pids, both cleared away on exit; fail counts a
# failure in $failures and says it; make_folder makes a game folder from
# the data in $data; start_display
# starts an Xvfb screen of screen_width x screen_height on a display number
# no other X server holds, and openbox on it, and exports DISPLAY.
# wait_until and the window helpers below wait for what a test looks for,
# never longer than a bound, and say what they were waiting for when it
# never came.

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

# An X server holds a display number in three places: its lock file and its
# socket in /tmp/.X11-unix, which only a server sharing this /tmp shows, and
# its abstract socket, which every server in this network namespace shares
# whatever its /tmp (a chroot's, a container's). Clients try the abstract
# socket first, so a number whose abstract socket is taken would reach the
# other server. Binding it is the one sure check; it is let go at once.
abstract_socket_free() {
  perl -MSocket -e 'socket(my $s, AF_UNIX, SOCK_STREAM, 0) or exit 2;
    exit(bind($s, pack_sockaddr_un("\0/tmp/.X11-unix/X$ARGV[0]")) ? 0 : 1)' "$1"
}

display_free() {
  [[ ! -e /tmp/.X$1-lock && ! -e /tmp/.X11-unix/X$1 ]] && abstract_socket_free "$1"
}

# The numbers this script has tried a server on, each at most once: one that
# failed may be held in a way no check here sees.
tried_displays=" "
# Tests run side by side start their search at different numbers, so they
# seldom race each other for one.
first_display=$(($$ % 100))

# Prints the first free display number from first_display on not tried yet.
next_free_display() {
  local offset number
  for ((offset = 0; offset < 1000; ++offset)); do
    number=$(((first_display + offset) % 1000))
    [[ $tried_displays == *" $number "* ]] && continue
    display_free "$number" && { echo "$number"; return 0; }
  done
  echo "no free X display number below 1000" >&2
  return 1
}

# One try at an X screen and its manager: the server on the next free
# display number not tried before, then openbox on it. Says why when it
# fails, and leaves nothing running then.
try_display() {
  local fifo=$work/display.$1 server manager display_number="" number
  number=$(next_free_display) || return 1
  tried_displays+="$number "
  mkfifo "$fifo"
  # The server says the number once it listens on it; ends at once if it cannot.
  Xvfb ":$number" -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
    3>"$fifo" 2>"$work/xvfb.log" &
  server=$!
  pids+=("$server")
  read -r -t 20 display_number <"$fifo" || true
  if [[ -z $display_number ]]; then
    echo "Xvfb did not come up on :$number within 20 s" >&2
  else
    export DISPLAY=:$display_number
    if ! wait_until 45 server_answers; then
      echo "the X server on $DISPLAY did not answer within 45 s" >&2
    else
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
      manager=$!
      pids+=("$manager")
      # The manager is up once it has put its check window on the root.
      if wait_until 45 manager_checked_in; then
        echo "screen $DISPLAY, ${screen_width} x ${screen_height}, openbox"
        return 0
      fi
      echo "openbox did not put its check window on the root of $DISPLAY within 45 s" >&2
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

# A screen that fails to come up is tried again on another number: a loaded
# machine has been seen to lose one now and then, and a test beside this one
# may have taken the number between the check and the start.
start_display() {
  local attempt
  for attempt in 1 2 3 4 5; do
    try_display "$attempt" && return 0
    echo "X screen, try $attempt of 5, failed" >&2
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

# Sets found_window to the framed window titled $2, or fails saying it is $1,
# with what was on the screen instead and what the game printed.
await_window() {
  found_window=""
  if ! wait_until 45 visible_framed_window "$2"; then
    fail "$1: no framed window titled \"$2\" came (waited at most 45 s)"
    visible_windows
    show_log "the game's output" "$work/game.log"
    return 1
  fi
}

no_visible_window_titled() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
