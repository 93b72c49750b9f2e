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
# and holds it until killed, as a server would; fails if it cannot bind it.
hold_socket() {
  : >"$work/holder"
  perl -MSocket -e 'my $at = $ARGV[0] =~ s/^@/\0/r; socket(my $s, AF_UNIX, SOCK_STREAM, 0) or exit 1;
    bind($s, pack_sockaddr_un($at)) && listen($s, 1) or exit 1; $| = 1; print "held\n"; sleep' "$1" >"$work/holder" &
  local holder=$!
  pids+=("$holder")
  wait_until 5 holder_settled "$holder" && [[ -s $work/holder ]]
}
holder_settled() { [[ -s $work/holder ]] || ! kill -0 "$1" 2>/dev/null; }

# Holds the number the script would take first, in the one place this case
# names; sets number. Another test may take that number first: then another.
hold_first_number() {
  local tries
  for tries in 1 2 3 4 5; do
    number=$(next_free_display)
    case $hold in
      abstract-socket)
        hold_socket "@/tmp/.X11-unix/X$number" || continue
        [[ ! -e /tmp/.X$number-lock && ! -e /tmp/.X11-unix/X$number ]] ||
          fail "display :$number holds more than its abstract socket"
        ;;
      path-socket)
        # The folder as a server makes it, if none has yet; a server of another
        # test may make it at the same moment.
        mkdir -p -m 1777 /tmp/.X11-unix
        hold_socket "/tmp/.X11-unix/X$number" || continue
        held_files+=("/tmp/.X11-unix/X$number")
        ;;
      lock-file)
        # A lock as a live server leaves it: its process id, ten wide.
        (set -o noclobber && printf '%10d\n' $$ >"/tmp/.X$number-lock") 2>/dev/null || continue
        held_files+=("/tmp/.X$number-lock")
        ;;
      *) fail "no such case" ;;
    esac
    return 0
  done
  fail "could not hold a free display number by its $hold"
}

if [[ $hold == failed-start ]]; then
  start_display
  mapfile -t starts <"$work/starts"
  ((${#starts[@]} >= 2)) || fail "expected a start after the failed one, saw: ${starts[*]}"
  [[ $(printf '%s\n' "${starts[@]}" | sort | uniq -d) == "" ]] ||
    fail "a number was started on twice: ${starts[*]}"
  outcome="after a failed start on :${starts[0]}"
else
  hold_first_number
  start_display
  mapfile -t starts <"$work/starts"
  [[ " ${starts[*]} " != *" $number "* ]] || fail "a server was started on :$number, which is held (starts: ${starts[*]})"
  outcome="with :$number held by its $hold"
fi
[[ $DISPLAY == ":${starts[-1]}" ]] || fail "DISPLAY is $DISPLAY, the last server was started on :${starts[-1]}"
echo "$outcome, the screen came up on $DISPLAY"
