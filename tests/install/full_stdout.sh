#!/usr/bin/env bash
# A run whose stdout is a full disk (/dev/full) ends with the run-time error 101,
# not 0, and replaces nothing by halves: a rewritten input is as it was, no
# temporary file is left, and a report it writes is whole.
#
# usage: full_stdout.sh BIN_DIR EXAMPLES_DIR
set -u
bin=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# program | example folder | arguments | typed input | the file it rewrites or writes
rows=(
  "results|club||-|results.res"
  "impscore|imp|evening.pbn|-|evening.imp"
  "addscore|tables|west.pbn|1\n2\n3\n|west.pbn"
  "extract|robot|thursday.pbn|g\n1\n0\n|c/coll/Good.pbn"
)
for row in "${rows[@]}"; do
  IFS='|' read -r program folder arguments typed file <<< "$row"
  [ -x "$bin/$program" ] || continue
  for run in normal full; do
    tree="$work/$run"
    rm -rf "$tree"
    cp -R "$examples/$folder" "$tree"
    # The prompts' answers come typed, not from scores.sco; extract's folder is c:\coll.
    rm -f "$tree/scores.sco"
    if [ -f "$tree/extract.ini" ]; then mkdir -p "$tree/c/coll" && mv "$tree/extract.ini" "$tree/c/"; fi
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
  # The input a rewriting program was given stays as it was.
  if [ -f "$examples/$folder/$file" ]; then
    cmp -s "$examples/$folder/$file" "$work/full/$file" || fail "$program > /dev/full changed $file"
  elif [ -f "$work/full/$file" ]; then
    cmp -s "$work/normal/$file" "$work/full/$file" || fail "$program > /dev/full: $file not whole"
  fi
  for temporary in _Kro.pb_ def.tmp tmp.tmp tmp2.tmp; do
    [ ! -e "$work/full/$temporary" ] || fail "$program > /dev/full left $temporary"
  done
done
[ $status -eq 0 ] && echo "a full stdout ends each run with 101, nothing replaced by halves"
exit $status
