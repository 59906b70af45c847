#!/usr/bin/env bash
# The installed bash completion completes: after krokit a program's name, after
# a program its options and the files its usage asks for, by the front command
# and by the program's own name. krokit and the programs must be on PATH.
#
# usage: completion.sh COMPLETION_FILE PROGRAM...
set -u
file=$1
shift
programs=" $* "
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch a.pbn B.PBN notes.txt
mkdir folder
# shellcheck disable=SC1090
source "$file"

# The words bash would offer for LINE, the cursor at its end, sorted on one line.
offered() {
  read -r -a COMP_WORDS <<< "$1"
  [[ $1 == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local function
  function=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\).*/\1/p')
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' '
}
check() {  # LINE EXPECTED (every word of it offered) [ABSENT (none of it)]
  local got
  got=" $(offered "$1")"
  for word in $2; do
    [[ $got == *" $word "* ]] || { echo "FAIL: \"$1\" offers$got, not $word"; status=1; }
  done
  for word in ${3:-}; do
    [[ $got == *" $word "* ]] && { echo "FAIL: \"$1\" offers $word"; status=1; }
  done
}
check "krokit " "$* --help --dir"
check "krokit res" "results" "impscore"
if [[ $programs == *" impscore "* ]]; then
  check "krokit impscore " "a.pbn B.PBN folder" "notes.txt"
  check "krokit impscore -" "--html --quiet --help --version --" "a.pbn"
  check "krokit impscore a.pbn " "" "a.pbn B.PBN"
  check "krokit -q impscore " "" "a.pbn"
  check "impscore " "a.pbn B.PBN" "notes.txt"
fi
if [[ $programs == *" results "* ]]; then
  check "krokit results " "" "a.pbn"
  check "results --h" "--html --help"
fi
if [[ $programs == *" clublisting "* ]]; then
  # An optional second operand of its own kind; an option's value is no operand.
  check "krokit clublisting " "a.pbn B.PBN" "notes.txt"
  check "krokit clublisting a.pbn " "notes.txt" "a.pbn"
  check "krokit clublisting --section " "" "a.pbn notes.txt"
  check "krokit clublisting --section A " "a.pbn" "notes.txt"
  check "krokit clublisting -" "--section" ""
fi
[ $status -eq 0 ] && echo "completion: programs, options and *.pbn files"
exit $status
