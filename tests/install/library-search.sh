#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# library-search.sh PROGRAM: starts PROGRAM from a scratch folder and checks,
# from the loader's own account, that it looked for its libraries only in
# folders named in full, never in one relative to where it was started.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
LD_DEBUG=libs "$program" --version >/dev/null 2>"$work/loader" || true
grep -q 'trying file=/' "$work/loader" || { echo "the loader's account shows no search"; exit 1; }
if grep -E 'trying file=[^/]' "$work/loader"; then
  echo "$program looks for libraries in the folder it was started from"
  exit 1
fi
echo "every library was looked for in a folder named in full"
