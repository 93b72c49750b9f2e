#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# The records window as a player meets it, under openbox on an Xvfb screen
# of its own: `brellik --records` with no records shows its window, leaves
# no file behind and ends with status 0 once it is closed; two stages
# played (each lost at once, its message answered) are kept, Ctrl+R between
# stages opens the records over the game, and `brellik --records` then
# shows them without changing a byte of the file or of the journal files
# beside it (the game was killed, so SQLite left them there), making or
# removing none.
#
#   records-window.sh GAME DATA_DIR
set -euo pipefail

game=$(realpath "$1")
data=$(realpath "$2")
screen_width=1024
screen_height=768
failures=0
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"

start_game() {
  local folder=$1
  shift
  (cd "$folder" && QT_QPA_PLATFORM=xcb exec "$game" "$@" >>"$work/game.log" 2>&1) &
  game_pid=$!
  pids+=("$game_pid")
}

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Closes the records window with Esc and expects the command to end with 0.
close_records_alone() {
  xdotool windowactivate --sync "$found_window" key Escape
  if ! wait_until 45 game_ended; then
    fail "$1: brellik --records still runs 10 s after its window was closed"
    return
  fi
  local status=0
  wait "$game_pid" || status=$?
  ((status == 0)) || fail "$1: brellik --records ended with status $status, not 0"
}

start_display

folder=$work/player
mkdir -p "$folder/Text"
cp "$data"/Text/*.wav "$folder/Text/"
for n in $(seq -w 1 57); do printf 'The quick brown fox. ' >"$folder/Text/Text$n.txt"; done
# Level -1 at a speed that takes the first letter out of the field at once.
printf '0 1000' >"$folder/Text/datafile.dat"

# No records: the window comes, and nothing is made beside the settings.
listing() { find "$folder/Text" -mindepth 1 -printf '%f\n' | sort; }
before=$(listing)
start_game "$folder" --records
if await_window "records alone, none kept" "記録"; then close_records_alone "none kept"; fi
[[ $(listing) == "$before" ]] || fail "brellik --records with none kept changed the folder: $(listing | tr '\n' ' ')"

# Two stages, each lost at once and its message answered.
start_game "$folder"
if await_window "main window" "Brellik Ver\\..*"; then
  main=$found_window
  for stage in 1 2; do
    xdotool windowactivate --sync "$main" key Return
    await_window "loss message of stage $stage" "Brellik" || break
    xdotool windowactivate --sync "$found_window" key Return
    wait_until 45 no_visible_window_titled "Brellik" || fail "the loss message of stage $stage stayed"
  done
  xdotool windowactivate --sync "$main" key ctrl+r
  if await_window "records over the game" "記録"; then
    xdotool windowactivate --sync "$found_window" key Escape
    wait_until 45 no_visible_window_titled "記録" || fail "Esc did not close the records over the game"
  fi
fi
# Each row was kept once its stage's message had been answered.
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
records=$folder/Text/records.sqlite
if [[ ! -f $records ]]; then
  fail "no records file after two stages"
else
  rows=$(sqlite3 -readonly "$records" 'SELECT count(*) FROM stage')
  [[ $rows == 2 ]] || fail "$rows stages kept, not 2"
  held=$(cd "$folder/Text" && sha256sum records.sqlite*)
  start_game "$folder" --records
  if await_window "records alone, two kept" "記録"; then close_records_alone "two kept"; fi
  after=$(cd "$folder/Text" && sha256sum records.sqlite*)
  [[ $after == "$held" ]] ||
    fail "brellik --records changed the records or the files beside them: $held -> $after"
fi

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "the records window opens alone and over the game, and reads without writing"
