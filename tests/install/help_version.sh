#!/usr/bin/env bash
# A program answers --help and --version with status 0, and its usage line
# stands in the SYNOPSIS of its man page.
#
# usage: help_version.sh PROGRAM VERSION MAN_PAGE
set -u
program=$1
version=$2
page=$3
name=$(basename "$program")
fail() { echo "FAIL: $name: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

help=$("$program" --help) || fail "--help exits with $?"
usage=$(printf '%s\n' "$help" | sed -n 1p)
case $usage in
  "usage: $name"*) ;;
  *) fail "--help begins \"$usage\", not \"usage: $name\"" ;;
esac
[ -z "$(printf '%s\n' "$help" | sed -n 2p)" ] || fail "--help: no empty line after the usage"
[ -n "$(printf '%s\n' "$help" | sed -n 3p)" ] || fail "--help: no summary"

out=$("$program" --version) || fail "--version exits with $?"
[ "$out" = "$name (krokit) $version" ] || fail "--version prints \"$out\""

# Both must leave the working directory as they found it.
[ -z "$(ls -A)" ] || fail "--help/--version wrote files: $(ls -A)"

if ! command -v groff >/dev/null; then
  echo "groff missing: usage line not compared with $page"
  exit 0
fi
synopsis=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null |
           sed -n '/^SYNOPSIS/,/^[A-Z]/p' | tr -s ' \t' '  ' | sed 's/^ //')
printf '%s\n' "$synopsis" | grep -qxF -- "${usage#usage: }" ||
  fail "usage \"${usage#usage: }\" is not a SYNOPSIS line of $page:
$synopsis"
exit 0
