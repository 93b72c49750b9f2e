#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Runs a test program as a Wayland client of weston, which draws with pixman
# into one window of an X screen of the test's own, so that what the
# compositor shows can be read back through X.
#
#   on-weston.sh [--scale N] PROGRAM [ARGUMENT...]
#
# --scale has weston show its output at N device pixels to each of its own;
# the X screen grows by as much. The program finds weston's window in
# WESTON_OUTPUT_WINDOW and the pixel ratio its windows should have in
# SCREEN_PIXEL_RATIO.
set -euo pipefail

scale=1
if [[ ${1:-} == --scale ]]; then
  scale=$2
  shift 2
fi
screen_width=$((1100 * scale))
screen_height=$((850 * scale))
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"
# shellcheck source=weston-screen.sh
source "$(dirname "$0")/weston-screen.sh"
# Under the sanitizers, whole stacks: libwayland keeps no frame pointers, and
# only a whole stack tells the proxies Qt keeps at exit from ours.
[[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
start_display
start_weston --scale="$scale"
WESTON_OUTPUT_WINDOW=$weston_window SCREEN_PIXEL_RATIO=$scale QT_QPA_PLATFORM=wayland "$@"
