#!/usr/bin/env bash
# A man page formats without a single groff warning, holds the sections a
# reader looks for, and renders through man.
#
# usage: man_check.sh MAN_PAGE     (exit 77: skipped, groff missing)
set -u
page=$1
fail() { echo "FAIL: $page: $*" >&2; exit 1; }

if ! command -v groff >/dev/null; then
  echo "groff missing: $page not checked"
  exit 77
fi
warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "groff warns:
$warnings"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS '"EXIT STATUS"' ENVIRONMENT FILES \
               EXAMPLES CAVEATS '"SEE ALSO"'; do
  grep -qxF ".SH $section" "$page" || fail "no section $section"
done
for name in KROKIT_DRIVE_ HOME; do
  grep -q "$name" "$page" || fail "ENVIRONMENT does not name $name"
done

if command -v man >/dev/null; then
  rendered=$(MANWIDTH=80 man -P cat -l "$page" 2>&1) || fail "man -l fails: $rendered"
  printf '%s\n' "$rendered" | grep -q '^NAME' || fail "man -l renders no NAME"
fi
exit 0
