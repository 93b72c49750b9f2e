# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Sourced after x-screen.sh, once start_display has run: start_weston starts
# weston drawing with pixman into one window of that X screen, which gives it
# a seat, exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR for its clients, and
# sets weston_window to that window's id. Its arguments go to weston.

# shellcheck disable=SC2317 # called through wait_until
socket_made() { [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]]; }

# shellcheck disable=SC2317 # called through wait_until
weston_window_shown() {
  weston_window=$(sed -n 's/.*x11 output .*, window id \([0-9]*\)$/\1/p' "$work/weston.log")
  [[ -n $weston_window ]] && window_framed "$weston_window"
}

start_weston() {
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=brellik-$$
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 "$@" >"$work/weston.log" 2>&1 &
  pids+=($!)
  if ! wait_until 45 socket_made || ! wait_until 45 weston_window_shown; then
    echo "weston did not come up within 45 s"
    show_log "weston's output" "$work/weston.log"
    exit 1
  fi
  xdotool windowactivate --sync "$weston_window"
}
