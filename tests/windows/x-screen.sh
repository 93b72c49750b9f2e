# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Sourced by the tests that need a real X screen. It makes the scratch
# folder $work and the list pids, both cleared away on exit; start_display
# starts an Xvfb screen of screen_width x screen_height on a display number
# the server picks, and openbox on it, and exports DISPLAY.

pids=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -n ${work:-} ]] && rm -rf "$work"
}
trap cleanup EXIT
# Stopped from outside (a timeout, a closed pipe), it still takes its X server down.
trap 'exit 2' INT TERM HUP PIPE

work=$(mktemp -d)

# A display number nobody else uses, chosen by the server itself.
start_display() {
  local fifo=$work/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp \
    3>"$fifo" 2>"$work/xvfb.log" &
  pids+=($!)
  local number=""
  read -r -t 20 number <"$fifo" || true
  if [[ -z $number ]]; then
    echo "Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=:$number
  echo "screen $DISPLAY, ${screen_width} x ${screen_height}, openbox"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # The manager is up once it has put its check window on the root.
  for _ in $(seq 100); do
    [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
    sleep 0.1
  done
  echo "openbox did not start" >&2
  exit 1
}

