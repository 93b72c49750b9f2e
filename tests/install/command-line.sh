#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# The command line on a console: no display, no Qt platform chosen. Then the
# game on the displays that need no X server, which it must still start on.
set -uo pipefail
game=$1 version=$2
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
  "-platform offscreen||2|^$|^brellik: Unknown options: p, l, a"
  "-qmljsdebugger=port:1||2|^$|^brellik: Unknown options: q, m, l, j, s"
  "stage7||2|^$|^brellik: unexpected argument 'stage7'\$"
  "--||2|^$|^brellik: unexpected argument '--'\$"
  "-- --help||2|^$|^brellik: unexpected argument '--help'\$"
  "--help|full|1|^$|^brellik: cannot write to standard output: No space left on device\$"
  "--version|full|1|^$|^brellik: cannot write to standard output: No space left on device\$"
  "--version|closed|1|^$|^brellik: cannot write to standard output: "
  "--help|closed|1|^$|^brellik: cannot write to standard output: "
  "||1|^$|^brellik: no display to show the game on \(tried: xcb\)\$"
)
for row in "${cases[@]}"; do
  IFS='|' read -r arguments redirection status stdout_pattern stderr_pattern <<<"$row"
  read -ra argv <<<"$arguments"
  out=$(run "$redirection" "${argv[@]}" 2>"$errors")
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
done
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
  if command -v weston >/dev/null; then
    weston --backend=headless-backend.so --socket=brellik-test --idle-time=0 \
      >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/brellik-test ]] && break; sleep 0.1; done
    starts_on "a Wayland display" WAYLAND_DISPLAY=brellik-test QT_QPA_PLATFORM=wayland
  else
    echo "skipped the Wayland display: weston is not installed"
  fi
else
  echo "skipped starting the game: inotifywait is not installed"
fi

((failures == 0)) && echo "every command line answered as it should"
exit $((failures > 0))
