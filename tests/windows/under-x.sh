#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Runs a test program against a real X server rather than Qt's offscreen
# platform: an Xvfb screen of its own, with openbox managing the windows, so
# that what the program draws is what the server holds.
#
#   under-x.sh [--screen WIDTHxHEIGHT] [--scale-factor N | --xft-dpi DPI] PROGRAM [ARGUMENT...]
#
# --scale-factor runs the program with QT_SCALE_FACTOR=N; --xft-dpi puts
# Xft.dpi in the screen's X resources, as a scaled desktop does. Either way
# the screen grows by as much, so the windows still fit on it, unless
# --screen gives its size in the server's pixels. The program finds the
# pixel ratio its windows should have in SCREEN_PIXEL_RATIO.
set -euo pipefail

scale=1
xft_dpi=""
screen=""
if [[ ${1:-} == --screen ]]; then
  screen=$2
  shift 2
fi
case ${1:-} in
  --scale-factor)
    scale=$2
    export QT_SCALE_FACTOR=$2
    shift 2
    ;;
  --xft-dpi)
    xft_dpi=$2
    scale=$(($2 / 96))
    shift 2
    ;;
esac

if [[ -n $screen ]]; then
  screen_width=${screen%x*}
  screen_height=${screen#*x}
else
  screen_width=$((1024 * scale))
  screen_height=$((768 * scale))
fi
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"
start_display
if [[ -n $xft_dpi ]]; then
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$xft_dpi"
  echo "Xft.dpi $(xprop -root RESOURCE_MANAGER)"
fi
SCREEN_PIXEL_RATIO=$scale QT_QPA_PLATFORM=xcb "$@"
