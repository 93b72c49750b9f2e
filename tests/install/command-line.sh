#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# The command line on a console: no display, no Qt platform chosen; the
# commands for the player's own texts in the game installed from the build
# into a scratch root, with a player's folder of their own. Then the game on
# the displays that need no X server, which it must still start on.
#   command-line.sh GAME VERSION BUILD_DIR
set -uo pipefail
game=$1 version=$2 build=$3
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XDG_SESSION_TYPE
failures=0
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
errors=$work/errors
# A game that gets past the command line plays here, never in a real home.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$work/runtime" && chmod 700 "$work/runtime"

# Runs the game with its standard output as the redirection names.
run() {
  local redirection=$1
  shift
  case $redirection in
    full) timeout 10 "$game" "$@" >/dev/full ;;
    closed) timeout 10 "$game" "$@" >&- ;;
    *) timeout 10 "$game" "$@" ;;
  esac
}

# arguments | stdout goes to | exit status | what stdout must match | what stderr must match
cases=(
  "--help||0|^Usage: .*brellik \[options\]|^$"
  "-h||0|--version|^$"
  "--version||0|^brellik $version\$|^$"
  "-v||0|^brellik $version\$|^$"
  "--bogus||2|^$|^brellik: Unknown option 'bogus'\.\$"
  "--help-all||2|^$|^brellik: Unknown option 'help-all'\.\$"
  "-platform offscreen||2|^$|^brellik: Unknown option 'platform'\.\$"
  "-qmljsdebugger=port:1||2|^$|^brellik: Unknown option 'qmljsdebugger'\.\$"
  "stage7||2|^$|^brellik: unexpected argument 'stage7'\$"
  "--||2|^$|^brellik: unexpected argument '--'\$"
  "-- --help||2|^$|^brellik: unexpected argument '--help'\$"
  "--help|full|1|^$|^brellik: cannot write to standard output: No space left on device\$"
  "--version|full|1|^$|^brellik: cannot write to standard output: No space left on device\$"
  "--version|closed|1|^$|^brellik: cannot write to standard output: "
  "--help|closed|1|^$|^brellik: cannot write to standard output: "
  "||1|^$|^brellik: no display to show the game on \(tried: xcb\)\$"
  "--records||1|^$|^brellik: no display to show the game on \(tried: xcb\)\$"
  "--records 3||2|^$|^brellik: usage: brellik --records\$"
  "--records --force||2|^$|^brellik: usage: brellik --records\$"
  "--records --texts||2|^$|^brellik: one of --add-text, --texts, --reset-text and --records at a time\$"
  "--help||0|--records +Show your records|^$"
)
# check_case <game> <row of the tables>
check_case() {
  local program=$1 arguments redirection status stdout_pattern stderr_pattern argv out actual err lines why
  IFS='|' read -r arguments redirection status stdout_pattern stderr_pattern <<<"$2"
  read -ra argv <<<"$arguments"
  out=$(game=$program run "$redirection" "${argv[@]}" 2>"$errors")
  actual=$?
  err=$(<"$errors")
  lines=$(printf '%s' "$err" | grep -c '')
  why=""
  [[ $actual == "$status" ]] || why+=" status $actual, not $status;"
  grep -Eq -- "$stdout_pattern" <<<"$out" || why+=" stdout does not match /$stdout_pattern/;"
  grep -Eq -- "$stderr_pattern" <<<"$err" || why+=" stderr does not match /$stderr_pattern/;"
  ((lines <= 1)) || why+=" stderr has $lines lines, not one;"
  if [[ -n $why ]]; then
    echo "FAIL brellik $arguments${redirection:+ (stdout $redirection)}:$why"
    echo "  stdout: $out"
    echo "  stderr: $err"
    failures=$((failures + 1))
  fi
}
for row in "${cases[@]}"; do check_case "$game" "$row"; done
# A platform whose plugin is missing (Qt's names are exact) or whose server is
# not there: the one line, never Qt's abort. Wayland comes first in a Wayland
# session on GNOME too, and xcb after it.
no_display="||1|^$|^brellik: no display to show the game on"
QT_QPA_PLATFORM=bogus check_case "$game" "$no_display \(tried: bogus\)\$"
QT_QPA_PLATFORM=XCB check_case "$game" "$no_display \(tried: XCB\)\$"
QT_QPA_PLATFORM="bogus;wayland-egl:x=1" check_case "$game" "$no_display \(tried: bogus, wayland-egl\)\$"
QT_QPA_PLATFORM=wayland check_case "$game" "$no_display \(tried: wayland\)\$"
QT_PLUGIN_PATH=$work/nowhere QT_QPA_PLATFORM=bogus check_case "$game" "$no_display \(tried: bogus\)\$"
XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=ubuntu:GNOME check_case "$game" \
  "$no_display \(tried: wayland, xcb\)\$"

# The player's own texts, in the order a player would go: each row sees what
# the rows before it left in the player's folder.
DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
installed=$work/root/usr/games/brellik
files=$work/files
mkdir -p "$files"
printf '\xef\xbb\xbf\xe3\x81\x8b\xe3\x81\xaa kana\r\nline two\r\n' >"$files/kana.txt"
printf '\x83\x4a\x83\x69 cp932\n' >"$files/cp932.txt"
printf 'fine\nsmile \xf0\x9f\x98\x80\n' >"$files/smile.txt"
: >"$files/empty.txt"
mkfifo "$files/fifo"
truncate -s 2G "$files/huge.txt"
own=$work/data/brellik/Text
text_cases=(
  "--texts||0|^ 1  shipped  fff jjj fff jjj|^$"
  "--add-text $files/kana.txt||0|^Text 1 is now $files/kana.txt \($own/Text01.txt\)\$|^$"
  "--add-text $files/cp932.txt||0|^Text 2 is now $files/cp932.txt|^$"
  "--add-text $files/kana.txt 2||1|^$|^brellik: Text 2 is your own \($own/Text02.txt\): add --force to replace it"
  "--add-text $files/kana.txt 2 --force||0|^Your earlier text 2 is kept as $own/Text02.txt.old\$|^$"
  "--add-text=$files/cp932.txt 40||0|^Text 40 is now $files/cp932.txt|^$"
  "--texts||0|^ 2  yours    かな kana line two\$|^$"
  "--texts||0|^40  yours    カナ cp932\$|^$"
  "--add-text $files/smile.txt||1|^$|^brellik: $files/smile.txt:2: \"😀\" \(U\+1F600\) cannot be written in code page 932\$"
  "--add-text $files/empty.txt||1|^$|^brellik: $files/empty.txt: is empty\$"
  "--add-text $files/fifo||1|^$|^brellik: $files/fifo: is a FIFO, not a regular file\$"
  "--add-text $files/huge.txt||1|^$|^brellik: $files/huge.txt: is larger than a practice text may be"
  "--add-text $files/missing.txt||1|^$|^brellik: $files/missing.txt: No such file or directory\$"
  "--reset-text 2||0|^Text 2 is the shipped one again; yours is kept as $own/Text02.txt.old\$|^$"
  "--reset-text 2||0|^Text 2 is the shipped one already\$|^$"
  "--texts|full|1|^$|^brellik: cannot write to standard output: No space left on device\$"
  "--texts 3||2|^$|^brellik: usage: brellik --texts\$"
  "--texts --force||2|^$|^brellik: usage: brellik --texts\$"
  "--add-text||2|^$|^brellik: Missing value after '--add-text'\.\$"
  "--add-text $files/kana.txt 3 4||2|^$|^brellik: usage: brellik --add-text FILE \[NUMBER\] \[--force\]\$"
  "--add-text $files/kana.txt 58||2|^$|^brellik: '58' is no text's number: the texts are numbered 1 to 57\$"
  "--add-text $files/kana.txt x||2|^$|^brellik: 'x' is no text's number"
  "--reset-text||2|^$|^brellik: Missing value after '--reset-text'\.\$"
  "--reset-text 0||2|^$|^brellik: '0' is no text's number"
  "--reset-text 3 4||2|^$|^brellik: usage: brellik --reset-text NUMBER\$"
  "--force||2|^$|^brellik: usage: brellik --add-text FILE"
  "--texts --reset-text 3||2|^$|^brellik: one of --add-text, --texts, --reset-text and --records at a time\$"
  "--texts --texts||2|^$|^brellik: one of --add-text, --texts, --reset-text and --records at a time\$"
)
for row in "${text_cases[@]}"; do XDG_DATA_HOME=$work/data check_case "$installed" "$row"; done
# No folder can be made for the player's texts; a build that is not installed has none.
touch "$work/blocked"
XDG_DATA_HOME=$work/blocked/data check_case "$installed" \
  "--texts||1|^$|^brellik: cannot make or write the player's folder $work/blocked/data/brellik\$"
XDG_DATA_HOME=$work/data check_case "$game" "--texts||1|^$|^brellik: this build is not installed"
[[ $(<"$work/root/usr/share/games/brellik/Text/Text01.txt") == "fff jjj"* ]] ||
  { echo "FAIL: the installed text 1 changed"; failures=$((failures + 1)); }

[[ -z $(ls -A "$HOME") ]] || { echo "FAIL: a refused start left files in the home"; failures=$((failures + 1)); }

# A game that starts shows its window, which reads the settings in the folder
# it plays in (a build that is not installed plays where it is started).
# starts_on <what> <variable=value>...
starts_on() {
  local what=$1
  shift
  local folder=$work/play-$RANDOM
  mkdir -p "$folder/Text"
  echo "3 5" >"$folder/Text/datafile.dat"
  inotifywait -m -e open --format %f "$folder/Text" >"$folder.opened" 2>"$folder.watch" &
  local watcher=$!
  pids+=("$watcher")
  for _ in $(seq 100); do grep -q 'Watches established' "$folder.watch" && break; sleep 0.1; done
  (cd "$folder" && exec env "$@" "$game") >"$folder.log" 2>&1 &
  local started=$!
  pids+=("$started")
  local shown=""
  for _ in $(seq 200); do
    grep -qx datafile.dat "$folder.opened" && { shown=yes; break; }
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $shown ]]; then
    echo "FAIL on $what: the game did not show its window; it said:"
    sed 's/^/  /' "$folder.log"
    failures=$((failures + 1))
  fi
  kill "$started" "$watcher" 2>/dev/null
}

if command -v inotifywait >/dev/null; then
  starts_on "Qt's offscreen platform" QT_QPA_PLATFORM=offscreen
  starts_on "a missing platform, then Qt's offscreen one" "QT_QPA_PLATFORM=bogus;offscreen"
  if command -v weston >/dev/null; then
    weston --backend=headless-backend.so --socket=brellik-test --idle-time=0 \
      >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/brellik-test ]] && break; sleep 0.1; done
    starts_on "a Wayland display" WAYLAND_DISPLAY=brellik-test QT_QPA_PLATFORM=wayland
    starts_on "a Wayland session on GNOME, without an X server" WAYLAND_DISPLAY=brellik-test \
      XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=ubuntu:GNOME
  else
    echo "skipped the Wayland display: weston is not installed"
  fi
else
  echo "skipped starting the game: inotifywait is not installed"
fi

((failures == 0)) && echo "every command line answered as it should"
exit $((failures > 0))
