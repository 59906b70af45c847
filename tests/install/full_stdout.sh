#!/usr/bin/env bash
# A run whose stdout is a full disk (/dev/full) ends with the run-time error 101,
# not 0, and replaces nothing: a rewritten input or an earlier report is as it was,
# a collection keeps what it held, and no temporary file is left.
#
# usage: full_stdout.sh BIN_DIR EXAMPLES_DIR
set -u
bin=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# program | example folder | arguments | typed input | the file it writes | how:
# "replace" (a new text put in the place of the old one: the old one must stay) or
# "append" (added to as the run goes: what was there must stay at its start)
rows=(
  "results|club||-|results.res|replace"
  "impscore|imp|evening.pbn|-|evening.imp|replace"
  "addscore|tables|west.pbn|1\n2\n3\n|west.pbn|replace"
  "extract|robot|thursday.pbn|g\n1\n0\n|c/coll/Good.pbn|append"
)
for row in "${rows[@]}"; do
  IFS='|' read -r program folder arguments typed file how <<< "$row"
  [ -x "$bin/$program" ] || continue
  for run in normal full; do
    tree="$work/$run"
    rm -rf "$tree"
    cp -R "$examples/$folder" "$tree"
    # The prompts' answers come typed, not from scores.sco; extract's folder is c:\coll.
    rm -f "$tree/scores.sco"
    if [ -f "$tree/extract.ini" ]; then mkdir -p "$tree/c/coll" && mv "$tree/extract.ini" "$tree/c/"; fi
    # A file the run writes is there from an earlier run.
    [ -f "$tree/$file" ] || printf 'earlier\r\n' > "$tree/$file"
    cp "$tree/$file" "$work/before"
    out=/dev/full
    [ $run = normal ] && out="$work/stdout"
    # shellcheck disable=SC2086
    (cd "$tree" && printf "${typed#-}" | KROKIT_DRIVE_C="$tree/c" "$bin/$program" $arguments \
       > "$out" 2> "$work/stderr")
    echo $? > "$work/$run.status"
  done
  [ "$(cat "$work/normal.status")" = 0 ] || { fail "$program: the normal run ended with $(cat "$work/normal.status")"; continue; }
  [ -s "$work/stdout" ] || { fail "$program writes nothing on stdout: no case"; continue; }
  got=$(cat "$work/full.status")
  [ "$got" = 101 ] || fail "$program > /dev/full ended with $got"
  grep -qx "Runtime error 101 at $program: write \"standard output\": .*\." "$work/stderr" ||
    fail "$program > /dev/full: $(cat "$work/stderr")"
  # What was there stays: whole, or at the start of what the run appended.
  if [ "$how" = replace ]; then
    cmp -s "$work/before" "$work/full/$file" || fail "$program > /dev/full replaced $file"
  else
    cmp -s -n "$(wc -c < "$work/before")" "$work/before" "$work/full/$file" ||
      fail "$program > /dev/full lost what $file held"
  fi
  # No file the normal run does not leave either: no temporary one.
  left=$(comm -13 <(cd "$work/normal" && find . | sort) <(cd "$work/full" && find . | sort))
  [ -z "$left" ] || fail "$program > /dev/full left $left"
done
[ $status -eq 0 ] && echo "a full stdout ends each run with 101, nothing replaced by halves"
exit $status
