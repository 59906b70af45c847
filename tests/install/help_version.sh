#!/usr/bin/env bash
# A program answers --help and --version with status 0 (the version as GNU tools
# give it), a missing or an extra operand is a usage stop that names it, output
# lost on a full stdout is the run-time error 101, and the usage line stands in
# the SYNOPSIS of its man page.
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
[ "$(printf '%s\n' "$out" | sed -n 1p)" = "$name (krokit) $version" ] ||
  fail "--version begins \"$(printf '%s\n' "$out" | sed -n 1p)\""
for line in '^Copyright (C) [0-9]\{4\} ' '^License MIT' '^There is NO WARRANTY'; do
  printf '%s\n' "$out" | grep -q "$line" || fail "--version: no line $line"
done

for option in --help --version; do
  "$program" "$option" > /dev/full 2> err
  status=$?
  [ "$status" = 101 ] || fail "$option > /dev/full exits with $status"
  grep -qx "Runtime error 101 at $name: write \"standard output\": .*\." err ||
    fail "$option > /dev/full: $(cat err)"
  rm -f err
done

# The operands the usage names, then one more: the extra one is refused, and a
# missing one (the first not in brackets) named; nothing is opened or created.
read -r -a words <<< "${usage#usage: }"
operands=()
first_missing=
in_option=
for word in "${words[@]:1}"; do
  # An option the usage shows ("[--section NAME]") is no operand.
  if [ -n "$in_option" ] || [[ $word == '[-'* ]]; then
    in_option=1
    [[ $word == *']' ]] && in_option=
    continue
  fi
  case $word in
    \[*) operands+=(b.txt) ;;
    *) operands+=(a.pbn); [ -z "$first_missing" ] && first_missing=$word ;;
  esac
done
"$program" "${operands[@]}" west.pbn 2> err
status=$?
[ "$status" = 2 ] || fail "an extra operand: status $status"
[ "$(sed -n 1p err)" = "$name: extra operand \"west.pbn\"" ] || fail "an extra operand: $(sed -n 1p err)"
rm -f err
if [ -n "$first_missing" ]; then
  "$program" 2> err
  status=$?
  [ "$status" = 2 ] || fail "no operand: status $status"
  [ "$(sed -n 1p err)" = "$name: missing $first_missing operand" ] || fail "no operand: $(sed -n 1p err)"
  rm -f err
fi

# None of these may leave the working directory other than they found it.
[ -z "$(ls -A)" ] || fail "--help/--version/operands wrote files: $(ls -A)"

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
