#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
#
# Runs a test program against a real X server rather than Qt's offscreen
# platform: an Xvfb screen of its own, with openbox managing the windows, so
# that what the program draws is what the server holds.
#
#   under-x.sh PROGRAM [ARGUMENT...]
set -euo pipefail

screen_width=1024
screen_height=768
# shellcheck source=x-screen.sh
source "$(dirname "$0")/x-screen.sh"
start_display
QT_QPA_PLATFORM=xcb "$@"
