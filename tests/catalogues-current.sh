#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# Runs lupdate over the code into a copy of each catalogue: the copy must come
# out as committed (no text of the code missing, none left over) and every
# text must be translated.
set -euo pipefail
lupdate=$1 options=$2 sources=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
IFS=';' read -r -a option_list <<<"$options"
IFS=';' read -r -a source_list <<<"$sources"
status=0
for catalogue in "$@"; do
  copy=$work/${catalogue##*/}
  cp "$catalogue" "$copy"
  "$lupdate" -silent "${option_list[@]}" "${source_list[@]}" -ts "$copy" 2>"$work/warnings"
  if ! diff -u "$catalogue" "$copy"; then
    echo "${catalogue##*/} is not up to date with the code: build the target update_translations"
    status=1
  fi
  if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy"; then
    echo "${catalogue##*/} has texts without a translation"
    status=1
  fi
  echo "${catalogue##*/}: $(grep -c '<source>' "$copy") texts"
done
exit $status
