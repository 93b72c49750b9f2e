#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Runs a desktop's own validator over a file it reads; exits 77 (skipped) when
# the validator is not installed.
set -euo pipefail
tool=$1
shift
command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
output=$("$tool" "$@" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
# Warnings fail too, hints and pedantic notes do not.
! grep -Eq '^(W:|E:)|: (warning|error):' <<<"$output"
