#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Plays the installed game as a player would: on a real X display with a
# window manager, started from / with a home of its own, driven by key events.
# A stage has started when the game has read one of the installed practice
# texts and shows no error box.
set -euo pipefail
build=$1 version=$2
for tool in Xvfb openbox xdotool xprop inotifywait; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

screen_width=1024
screen_height=768
# shellcheck source=../windows/x-screen.sh
source "$(dirname "$0")/../windows/x-screen.sh"

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
game=$work/root/usr/games/brellik

# On standard error, so a failure inside $(...) is seen too.
fail() {
  {
    echo "FAIL: $*"
    [[ -s $work/game.log ]] && { echo "the game said:"; sed 's/^/  /' "$work/game.log"; }
  } >&2
  exit 1
}

start_display
unset QT_QPA_PLATFORM XDG_DATA_HOME
export XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
mkdir -m 700 "$XDG_RUNTIME_DIR" "$TMPDIR"

# Starts the game from / with the given home (and temporary folder), and the
# variables in game_env; sets game_pid.
game_env=()
start_game() {
  (cd / && HOME=$1 TMPDIR=${2:-$TMPDIR} exec env "${game_env[@]}" "$game") >>"$work/game.log" 2>&1 &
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

# Presses Return on the main window and waits for the stage to take its first
# letters from a practice text: a read, which comes only once the start has
# passed everything that could bring up an error box.
start_stage() {
  local events=$work/events watch=$work/watch
  : >"$watch"
  inotifywait -m -e access --format %f "$work/root/usr/share/games/brellik/Text" >"$events" 2>"$watch" &
  local watcher=$!
  for _ in $(seq 100); do grep -q 'Watches established' "$watch" && break; sleep 0.1; done
  grep -q 'Watches established' "$watch" || fail "inotifywait did not start ($2): $(<"$watch")"
  press "$1" Return
  local started=""
  for _ in $(seq 450); do
    grep -Eq '^Text[0-9]{2}\.txt$' "$events" && { started=yes; break; }
    for window in $(xdotool search --onlyvisible --name '^Brellik$' 2>/dev/null); do
      [[ $(xdotool getwindowpid "$window" 2>/dev/null) != "$game_pid" ]] || fail "an error box came up ($2)"
    done
    sleep 0.1
  done
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  [[ -n $started ]] || fail "no practice text was read within 45 s ($2); read: $(tr '\n' ' ' <"$events")"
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
# The catalogues are read where they are installed.
shipped=$(cd "$work/root/usr/share/games/brellik" && find . -type f ! -name '*.qm' | sort)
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

# Under an English locale the installed game is English, from the catalogue
# installed among its data: its records window is "Records". Whether that
# locale is generated here does not matter: the game reads LANG itself.
game_env=(-u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8)
start_game "$home"
game_env=()
main=$(window_named "$caption")
press "$main" ctrl+r
records=$(window_named '^Records$')
press "$records" Escape
close_game "$main"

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

# A run killed while it plays in its scratch folder leaves it; the next start removes it.
start_game "$blocked/home"
window_named '^Brellik$' >/dev/null
left=$(find "$TMPDIR" -maxdepth 1 -name 'brellik-*')
[[ -n $left ]] || fail "the run did not play in a scratch folder"
{ kill -KILL "$game_pid" && wait "$game_pid"; } 2>/dev/null || true
[[ -d $left ]] || fail "the killed run's scratch folder went before the next start"
start_game "$blocked/home"
box=$(window_named '^Brellik$')
[[ ! -e $left ]] || fail "the scratch folder of the killed run was not removed ($left)"
press "$box" Return
close_game "$(window_named "$caption")"

# Neither the home nor the temporary folder can be used (both lie under a
# file, which stops root too): the game plays from the installed data, and
# however it was played, the installed data stay as they were, byte for byte.
installed_data() { (cd "$work/root/usr/share/games/brellik" && find . -printf '%p %y %s %m\n' -type f -exec sha256sum {} + | sort); }
before=$(installed_data)
start_game "$blocked/home" "$blocked/tmp"
box=$(window_named '^Brellik$')
press "$box" Return
main=$(window_named "$caption")
press "$main" Tab Down
start_stage "$main" "no usable folder at all"
close_game "$main"
[[ $(installed_data) == "$before" ]] || fail "the installed data changed: $(diff <(echo "$before") <(installed_data))"
echo "the installed game played from / in every home, and left the installed data as they were"
