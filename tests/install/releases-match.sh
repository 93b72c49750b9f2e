#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brellik developers
# SPDX-License-Identifier: MIT
# The releases a software centre lists are the package's: every entry of the
# Debian changelog, newest first, with its day, and the newest one is the
# version the build says it is.
#
#   releases-match.sh VERSION CHANGELOG METAINFO
set -euo pipefail
version=$1 changelog=$2 metainfo=$3

# "VERSION YYYY-MM-DD" a line, newest first.
changelog_releases() {
  local line name
  while IFS= read -r line; do
    if [[ $line =~ ^[a-z0-9.+-]+\ \(([^\)]+)\) ]]; then
      name=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\ --\ .*\>\ \ (.*)$ ]]; then
      echo "$name $(date -u -d "${BASH_REMATCH[1]}" +%F)"
    fi
  done <"$changelog"
}

metainfo_releases() {
  sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo"
}

wanted=$(changelog_releases)
listed=$(metainfo_releases)
status=0
if [[ $listed != "$wanted" ]]; then
  echo "the metainfo lists these releases:"
  sed 's/^/  /' <<<"${listed:-(none)}"
  echo "the changelog holds these:"
  sed 's/^/  /' <<<"$wanted"
  status=1
fi
newest=${wanted%%$'\n'*}
if [[ ${newest%% *} != "$version" ]]; then
  echo "the changelog's newest release is ${newest%% *}, the build is version $version"
  status=1
fi
((status == 0)) && echo "releases: $(tr '\n' ';' <<<"$wanted")"
exit $status
