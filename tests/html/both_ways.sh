#!/usr/bin/env bash
# Runs results and impscore without and with --html on every end-to-end case of
# theirs, on generated sessions (small and large enough for the scan in pieces)
# and on the real PBN files, and compares: the same exit status, stdout, stderr
# and files, byte for byte, but for the page, which a run that ends normally
# writes (results.html; the IMP report's name with .html).
#
# usage: both_ways.sh BIN_DIR SOURCE_DIR KROKIT_GEN
set -u
bin=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
gen=$3
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
runs=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run_twice NAME PROGRAM TREE CWD STDIN SETUP ARGS...: TREE is copied for each run.
run_twice() {
  local name=$1 program=$2 tree=$3 cwd=$4 stdin=$5 setup=$6
  shift 6
  local way dir status page
  for way in plain html; do
    dir="$work/$way"
    chmod -R u+w "$dir" 2>/dev/null
    rm -rf "$dir"
    mkdir -p "$dir/tree"
    [ -d "$tree" ] && cp -R "$tree/." "$dir/tree/"
    find "$dir/tree" -name .keep -delete
    local options=()
    [ $way = html ] && options=(--html)
    (
      cd "$dir/tree/$cwd" || exit 99
      export HOME="$dir/tree"
      unset KROKIT_DRIVE_C
      [ -n "$setup" ] && source "$setup"
      exec "$bin/$program" "${options[@]}" "$@" < "$stdin" > "$dir/stdout" 2> "$dir/stderr"
    )
    echo $? > "$dir/status"
    # A case's "after" takes away what cannot be compared (a FIFO).
    [ -n "$setup" ] && [ -f "${setup%/setup}/after" ] && (cd "$dir/tree/$cwd" && source "${setup%/setup}/after")
    chmod -R u+w "$dir/tree"
  done
  runs=$((runs + 1))
  for part in status stdout stderr; do
    cmp -s "$work/plain/$part" "$work/html/$part" || fail "$name: $part differs with --html"
  done
  # The page is the one file more, and a run that ends normally writes it (but
  # one that only answers --help or --version).
  page=$(cd "$work/html/tree" && find . -type f -name '*.html' | while read -r f; do
           [ -e "$work/plain/tree/$f" ] || echo "$f"; done)
  if [ "$(cat "$work/html/status")" = 0 ] && ! grep -q '^usage: \|(krokit)' "$work/plain/stdout"; then
    [ "$(printf '%s\n' "$page" | grep -c .)" = 1 ] || fail "$name: pages written: \"$page\""
  fi
  for f in $page; do rm -f "$work/html/tree/$f"; done
  diff -r "$work/plain/tree" "$work/html/tree" > /dev/null || fail "$name: files differ with --html"
}

for program in results impscore; do
  for case_dir in "$source/tests/$program"/*/; do
    case_dir=${case_dir%/}
    args=()
    if [ -f "$case_dir/args" ]; then
      while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case_dir/args"
    fi
    stdin=/dev/null
    [ -f "$case_dir/stdin" ] && stdin=$case_dir/stdin
    cwd=.
    [ -f "$case_dir/cwd" ] && cwd=$(cat "$case_dir/cwd")
    setup=
    [ -f "$case_dir/setup" ] && setup=$case_dir/setup
    run_twice "$program/$(basename "$case_dir")" $program "$case_dir/in" "$cwd" "$stdin" "$setup" "${args[@]}"
  done
done

# Generated sessions: a small one, and one of more than 2 MiB.
for size in small large; do
  mkdir -p "$work/gen-$size"
  if [ $size = small ]; then
    "$gen" club "$work/gen-$size" --boards 24 --players 5 --results 8 --seed 11 > /dev/null
  else
    "$gen" club "$work/gen-$size" --mb 3 --players 7 --seed 12 > /dev/null
  fi || { fail "krokit-gen $size"; continue; }
  run_twice "generated $size: results" results "$work/gen-$size" . /dev/null ""
  run_twice "generated $size: impscore" impscore "$work/gen-$size" . /dev/null "" club.pbn
done

# Real PBN files: each alone in a folder, scored by impscore, and by results
# against a listing of no boards.
realpbn=${KROKIT_REALPBN:-$source/../shared/realpbn}
if [ -d "$realpbn" ]; then
  for file in "$realpbn"/*.[pP][bB][nN]; do
    rm -rf "$work/real" && mkdir -p "$work/real"
    cp "$file" "$work/real/game.pbn"
    printf 'no boards\r\n' > "$work/real/game.txt"
    run_twice "real $(basename "$file"): impscore" impscore "$work/real" . /dev/null "" game.pbn
    run_twice "real $(basename "$file"): results" results "$work/real" . /dev/null ""
  done
else
  echo "skipped the real PBN files: none in $realpbn (set KROKIT_REALPBN to their folder)"
fi

echo "$runs runs compared both ways, $failures failed"
[ $failures = 0 ]
