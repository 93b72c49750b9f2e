#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Plays the installed game as a player would: on a real X display with a
# window manager, started from / with a home of its own, driven by key events.
# A stage has started when the game has read one of the installed practice
# texts and shows no error box.
set -euo pipefail
build=$1 version=$2
for tool in Xvfb openbox xdotool inotifywait; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
game=$work/root/usr/games/brellik

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(<"$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
# A window mapped while the manager is still taking over the screen can stay unmapped.
for _ in $(seq 100); do xdotool search --class '^openbox$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
unset QT_QPA_PLATFORM XDG_DATA_HOME
export XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
mkdir -m 700 "$XDG_RUNTIME_DIR" "$TMPDIR"

fail() { echo "FAIL: $*"; exit 1; }

# Starts the game from / with the given home; sets game_pid.
start_game() {
  (cd / && HOME=$1 exec "$game") >>"$work/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
}

# The game's own window of that name, once it is on the screen.
window_named() {
  for _ in $(seq 100); do
    for window in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      [[ $(xdotool getwindowpid "$window" 2>/dev/null) == "$game_pid" ]] && { echo "$window"; return 0; }
    done
    sleep 0.1
  done
  fail "no window named $1"
}

press() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  shift
  xdotool key --delay 100 "$@"
}

# Presses Return on the main window and waits for a practice text to be read.
start_stage() {
  local opened=$work/opened
  inotifywait -q -m -e open --format %f "$work/root/usr/share/games/brellik/Text" >"$opened" &
  local watcher=$!
  sleep 0.5
  press "$1" Return
  for _ in $(seq 50); do grep -Eq '^Text[0-9]{2}\.txt$' "$opened" && break; sleep 0.1; done
  sleep 1
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  grep -Eq '^Text[0-9]{2}\.txt$' "$opened" || fail "no practice text was read ($2)"
  for window in $(xdotool search --onlyvisible --name '^Brellik$' 2>/dev/null); do
    [[ $(xdotool getwindowpid "$window" 2>/dev/null) != "$game_pid" ]] || fail "an error box came up ($2)"
  done
}

close_game() {
  press "$1" alt+F4
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "the game did not close"
}

caption="^Brellik Ver\\.${version//./\\.}\$"

# A fresh home: the folder appears with every shipped file; a level chosen
# from the list (Tab to it, Down to the next) is written on close.
home=$work/home
mkdir "$home"
start_game "$home"
main=$(window_named "$caption")
folder=$home/.local/share/brellik
# The catalogues are read where they are installed. The English help is not
# linked into the player's folder yet (the game then shows the Japanese one).
shipped=$(cd "$work/root/usr/share/games/brellik" &&
  find . -type f ! -name '*.qm' ! -name 'Brellik.en.hlp' | sort)
linked=$(cd "$folder" && find . -type l | sort)
[[ "$shipped" == "$linked" ]] || fail "the player's folder does not link every shipped file"
press "$main" Tab Down
close_game "$main"
settings=$(<"$folder/Text/datafile.dat")
[[ $settings == "3 "* ]] || fail "the chosen level was not written (datafile.dat: '$settings')"

# The next run reads it, and a stage starts from / on the installed texts.
start_game "$home"
main=$(window_named "$caption")
start_stage "$main" "second run"
close_game "$main"
[[ $(<"$folder/Text/datafile.dat") == "$settings" ]] ||
  fail "the level written before was not read (datafile.dat: '$(<"$folder/Text/datafile.dat")')"

# A home the game cannot write in: it says so, then plays all the same.
blocked=$work/blocked
touch "$blocked"
start_game "$blocked/home"
box=$(window_named '^Brellik$')
press "$box" Return
main=$(window_named "$caption")
start_stage "$main" "unwritable home"
close_game "$main"
# Nothing is remembered, and nothing was written into the installed data.
[[ ! -e $work/root/usr/share/games/brellik/Text/datafile.dat ]] ||
  fail "the settings were written into the installed data"
[[ -z $(find "$TMPDIR" -maxdepth 1 -name 'brellik-*') ]] || fail "the scratch folder was left behind"
echo "the installed game played from / in all three homes"
