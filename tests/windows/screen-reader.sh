#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# The game as a screen reader finds it, in Japanese and in English: under
# openbox on an Xvfb screen of its own, on a session bus and an AT-SPI bus
# of its own, screen-reader.py walks the game's accessible tree while
# xdotool plays: the main window and its counters through a stage, the
# message of a stage lost, the dialog of a stage cleared, and the records
# window Ctrl+R opens after them. Skips (77) where AT-SPI's tools are missing.
#
#   screen-reader.sh GAME DATA_DIR
set -euo pipefail

game=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

for tool in dbus-run-session xdotool Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
[[ -x $launcher ]] || { echo "skipped: no AT-SPI bus launcher"; exit 77; }
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "skipped: no AT-SPI for Python (gir1.2-atspi-2.0, python3-gi)"; exit 77; }

# Everything runs on the session bus of its own.
if [[ -z ${BRELLIK_OWN_BUS:-} ]]; then
  # The run's own status, whatever the filter's (which fails on no line left).
  status=0
  BRELLIK_OWN_BUS=1 dbus-run-session -- "$0" "$@" 2>&1 | grep -v '^dbus-daemon' || status=${PIPESTATUS[0]}
  exit "$status"
fi

screen_width=1024
screen_height=768
failures=0
# shellcheck source=x-screen.sh
source "$here/x-screen.sh"

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

start_game() {
  local folder=$1
  shift
  (cd "$folder" && LANG=$game_lang QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_ACCESSIBILITY=1 exec "$game" "$@" >>"$work/game.log" 2>&1) &
  game_pid=$!
  pids+=("$game_pid")
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}

# Activates the framed window titled $2 (found_window), or fails saying it is $1.
activate() {
  await_window "$1" "$2" && xdotool windowactivate --sync "$found_window"
}

ask() { /usr/bin/python3 "$here/screen-reader.py" "$language" "$1" || fail "$language: $1"; }

stages_kept() {
  [[ -f $1/Text/records.sqlite ]] &&
    (($(sqlite3 -readonly "$1/Text/records.sqlite" 'SELECT count(*) FROM stage' 2>/dev/null || echo 0) >= $2))
}

# A folder whose every text is the letter a, with the given level and speed.
make_folder() {
  local folder=$work/$1
  mkdir -p "$folder/Text"
  cp "$data"/Text/*.wav "$folder/Text/"
  for n in $(seq -w 1 57); do printf 'aaaaaaaaaaaaaaaaaaaa' >"$folder/Text/Text$n.txt"; done
  printf '%s' "$2" >"$folder/Text/datafile.dat"
  echo "$folder"
}

start_display
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=("$!")

for language in ja en; do
  # The game's language only: the tools here match the titles in the locale they have.
  # Japanese in a UTF-8 locale with no language of its own, as under the C
  # locale Xlib cannot write 「記録」 into the legacy title xdotool matches,
  # and Qt leaves the title's UTF-8 bytes there read as Latin-1.
  if [[ $language == en ]]; then game_lang=en_US.UTF-8; else game_lang=C.UTF-8; fi
  main_title="Brellik Ver\\..*"
  if [[ $language == en ]]; then records_title=Records; else records_title=記録; fi
  # Level -1 at speed 0, a stage that runs until the game ends.
  start_game "$(make_folder "$language-counters" "0 0")"
  activate "$language: main window" "$main_title" && ask counters
  stop_game

  # Level -1 at a speed that takes the first letter out at once.
  folder=$(make_folder "$language-stages" "0 1000")
  start_game "$folder"
  activate "$language: main window" "$main_title" && ask lost
  stop_game

  # Level 26, ten seconds, a typist typing the one letter fast and steadily.
  printf '27 15' >"$folder/Text/datafile.dat"
  start_game "$folder"
  if activate "$language: main window" "$main_title"; then
    xdotool key Return
    xdotool key --delay 25 --repeat 800 a &
    typist=$!
    pids+=("$typist")
    ask cleared
    kill "$typist" 2>/dev/null || true
    wait "$typist" 2>/dev/null || true
    # A typist stopped between a press and its release leaves the key down.
    xdotool keyup a
    xdotool key Escape
    wait_until 45 stages_kept "$folder" 2 || fail "$language: the two stages were not kept"
  fi
  stop_game

  # The records of those two stages, opened by Ctrl+R between stages.
  start_game "$folder"
  if activate "$language: main window" "$main_title"; then
    xdotool key ctrl+r
    activate "$language: records window" "$records_title" && ask records
  fi
  stop_game

done

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "a screen reader reads the windows, the counters and the messages, in both languages"
