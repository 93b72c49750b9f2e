#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# The display number a test's X screen takes, with the number it would take
# first already held by another server in one place only, or its first start
# failing:
#
#   x-screen-numbers.sh abstract-socket|path-socket|lock-file|failed-start
#
# Every server is started through a stand-in for Xvfb that writes down the
# number it was given, so a number is seen to be passed over by the choice
# itself, not by a start that failed on it.
set -euo pipefail
hold=$1
screen_width=640
screen_height=480
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"

held_files=()
trap 'rm -f "${held_files[@]}"; cleanup' EXIT

fail() {
  echo "FAIL ($hold): $*"
  exit 1
}

real_xvfb=$(command -v Xvfb)
mkdir "$work/bin"
cat >"$work/bin/Xvfb" <<STARTS
#!/bin/sh
echo "\${1#:}" >>"$work/starts"
[ "$hold" != failed-start ] || [ -s "$work/failed" ] || { echo once >"$work/failed"; exit 1; }
exec "$real_xvfb" "\$@"
STARTS
chmod +x "$work/bin/Xvfb"
PATH=$work/bin:$PATH

# Binds a socket at the address $1 (a leading @ for the abstract namespace)
# and holds it until killed, as a server would.
hold_socket() {
  perl -MSocket -e 'my $at = $ARGV[0] =~ s/^@/\0/r; socket(my $s, AF_UNIX, SOCK_STREAM, 0) or exit 1;
    bind($s, pack_sockaddr_un($at)) && listen($s, 1) or exit 1; $| = 1; print "held\n"; sleep' "$1" >"$work/holder" &
  pids+=($!)
  wait_until 5 test -s "$work/holder"
}

number=$(next_free_display)
case $hold in
  abstract-socket)
    hold_socket "@/tmp/.X11-unix/X$number" || fail "could not bind the abstract socket of :$number"
    [[ ! -e /tmp/.X$number-lock && ! -e /tmp/.X11-unix/X$number ]] ||
      fail "display :$number holds more than its abstract socket"
    ;;
  path-socket)
    # The folder as a server makes it, if none has yet.
    [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
    held_files+=("/tmp/.X11-unix/X$number")
    hold_socket "/tmp/.X11-unix/X$number" || fail "could not bind the socket of :$number"
    ;;
  lock-file)
    # A lock as a live server leaves it: its process id, ten wide.
    (set -o noclobber && printf '%10d\n' $$ >"/tmp/.X$number-lock") || fail "could not lock :$number"
    held_files+=("/tmp/.X$number-lock")
    ;;
  failed-start) ;;
  *) fail "no such case" ;;
esac

start_display
mapfile -t starts <"$work/starts"
if [[ $hold == failed-start ]]; then
  ((${#starts[@]} == 2)) || fail "expected two starts, saw: ${starts[*]}"
  [[ ${starts[0]} == "$number" ]] || fail "the first start was on :${starts[0]}, not on :$number"
  [[ ${starts[1]} != "${starts[0]}" ]] || fail "the start after the failed one took :${starts[1]} again"
else
  ((${#starts[@]} == 1)) || fail "expected one start, saw: ${starts[*]}"
  [[ ${starts[0]} != "$number" ]] || fail "the screen was started on :$number, which is held"
fi
[[ $DISPLAY == ":${starts[-1]}" ]] || fail "DISPLAY is $DISPLAY, the server was started on :${starts[-1]}"
echo "with :$number held by its $hold, the screen came up on $DISPLAY"
