#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# The command line on a console: no display, no Qt platform chosen.
set -uo pipefail
game=$1 version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# arguments | exit status | what stdout must match | what stderr must match
cases=(
  "--help|0|^Usage: .*brellik \[options\]|^$"
  "-h|0|--version|^$"
  "--version|0|^brellik $version\$|^$"
  "-v|0|^brellik $version\$|^$"
  "--bogus|2|^$|^brellik: Unknown option 'bogus'\.\$"
  "--help-all|2|^$|^brellik: Unknown option 'help-all'\.\$"
  "-platform offscreen|2|^$|^brellik: Unknown options: p, l, a"
  "stage7|2|^$|^brellik: unexpected argument 'stage7'\$"
  "--|2|^$|^brellik: unexpected argument '--'\$"
)
for row in "${cases[@]}"; do
  IFS='|' read -r arguments status stdout_pattern stderr_pattern <<<"$row"
  read -ra argv <<<"$arguments"
  out=$(timeout 10 "$game" "${argv[@]}" 2>"$errors")
  actual=$?
  err=$(<"$errors")
  lines=$(printf '%s' "$err" | grep -c '')
  if [[ $actual != "$status" ]] || ! grep -Eq -- "$stdout_pattern" <<<"$out" ||
     ! grep -Eq -- "$stderr_pattern" <<<"$err" || ((lines > 1)); then
    echo "FAIL brellik $arguments: status $actual (want $status)"
    echo "  stdout: $out"
    echo "  stderr: $err"
    failures=$((failures + 1))
  fi
done
((failures == 0)) && echo "every command line answered as it should"
exit $((failures > 0))
