#!/usr/bin/env bash
# Checks the manual page: groff formats it without a single warning, it has
# the usual sections in the usual order, and it names the program's version.
#   tests/man_page_test.sh MAN_PAGE VERSION
set -euo pipefail
page=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! command -v groff >/dev/null && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "groff is missing: installing groff-base" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq groff-base >/dev/null 2>&1 ||
    { apt-get update -qq >/dev/null 2>&1 && apt-get install -y -qq groff-base >/dev/null 2>&1; } || true
fi
if ! command -v groff >/dev/null; then
  echo "SKIP: groff cannot be had here (install the package groff-base to run this test)"
  exit 77
fi

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"

sections=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null | grep -E '^[A-Z][A-Z ]+$' | tr '\n' '|')
want='NAME|SYNOPSIS|DESCRIPTION|OPTIONS|FILES|EXIT STATUS|DIAGNOSTICS|EXAMPLES|NOTES|SEE ALSO|'
[ "$sections" = "$want" ] || fail "sections are $sections, not $want"

title=$(grep -m1 '^\.TH ' "$page")
case $title in
  *"\"recase $version\""*) ;;
  *) fail "the page is for another version than $version: $title" ;;
esac
echo "man page formats without warnings; sections: $sections"
