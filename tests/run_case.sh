#!/usr/bin/env bash
# Runs one end-to-end case and compares every byte of what it leaves.
#
# usage: run_case.sh [--emulator PREFIX] [--holder HOLDER] PROGRAM CASE_DIR
#
# PREFIX runs the program (tests/windows/wine.sh for the Windows build); HOLDER is
# krokit-holdfolder of the same build, which `hold_folder` in a setup starts.
# CASE_DIR holds:
#   in/         the starting tree; the program runs in a copy of it, with HOME there too
#   args        optional: the arguments, one per line
#   stdin       optional: fed to the program (else /dev/null)
#   setup       optional: shell lines run in the copy before the run (chmod, mkdir,
#               ulimit; `hold_folder DIR`: another process of the kit holds the
#               lock of DIR until the run has ended)
#   after       optional: shell lines run in the copy after the run, before the
#               comparison (to take away a FIFO that the setup made)
#   cwd         optional: the subdirectory of the copy to run in
#   expected/   the whole tree after the run (files named .keep are ignored)
#   stdout, stderr   optional: the console output expected (absent means empty)
#   exit        optional: the exit status expected (absent means 0)
#   wine-differs  optional: why the case cannot pass under Wine; there a failure
#               of it is reported as a skip (status 77) with that reason
set -u
emulator=()
if [ "${1:-}" = --emulator ]; then
  emulator=("$2")
  shift 2
fi
holder=
if [ "${1:-}" = --holder ]; then
  holder=$2
  shift 2
fi
program=$1
case_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'release_folder; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

# For a setup: the holder takes the kit's lock of folder $1 and keeps it while a
# writer of its stdin (descriptor 7, which the program inherits) is open.
hold_folder() {
  [ -n "$holder" ] || { echo "hold_folder: no --holder given" >&2; exit 99; }
  mkfifo "$work/hold.in"
  "${emulator[@]}" "$holder" "$1" < "$work/hold.in" > "$work/hold.out" 2>&1 &
  echo $! > "$work/hold.pid"
  exec 7> "$work/hold.in"
  local tries=0
  until grep -q '^held' "$work/hold.out" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 "$(cat "$work/hold.pid")" 2>/dev/null; then
      echo "hold_folder $1: $(cat "$work/hold.out")" >&2
      exit 99
    fi
    sleep 0.05
  done
}
# The holder ends with its stdin, saying so (an ended process may stay a zombie
# for a while); waited for, so that nothing outlives the case.
release_folder() {
  [ -f "$work/hold.pid" ] || return 0
  local tries=0
  until grep -q '^released' "$work/hold.out" 2>/dev/null || [ $tries -ge 200 ]; do
    tries=$((tries + 1))
    sleep 0.05
  done
  kill "$(cat "$work/hold.pid")" 2>/dev/null
  rm -f "$work/hold.pid"
}

mkdir -p "$work/tree"
[ -d "$case_dir/in" ] && cp -R "$case_dir/in/." "$work/tree/"
find "$work/tree" -name .keep -delete

args=()
if [ -f "$case_dir/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case_dir/args"
fi
stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin="$case_dir/stdin"
run_dir="$work/tree"
[ -f "$case_dir/cwd" ] && run_dir="$work/tree/$(cat "$case_dir/cwd")"

(
  cd "$run_dir" || exit 99
  export HOME="$work/tree"
  unset KROKIT_DRIVE_C
  [ -f "$case_dir/setup" ] && source "$case_dir/setup"
  exec "${emulator[@]}" "$program" "${args[@]}" < "$stdin" > "$work/stdout" 2> "$work/stderr"
)
status=$?
release_folder
if [ -f "$case_dir/after" ]; then
  (cd "$run_dir" && source "$case_dir/after")
fi

failed=0
expected_status=0
[ -f "$case_dir/exit" ] && expected_status=$(tr -d ' \n' < "$case_dir/exit")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
for stream in stdout stderr; do
  expected="$case_dir/$stream"
  [ -f "$expected" ] || expected=/dev/null
  if ! cmp -s "$expected" "$work/$stream"; then
    echo "--- $stream differs (expected, then got):"
    diff <(cat -A "$expected") <(cat -A "$work/$stream") | head -n 40
    failed=1
  fi
done

mkdir -p "$work/expected"
[ -d "$case_dir/expected" ] && cp -R "$case_dir/expected/." "$work/expected/"
find "$work/expected" -name .keep -delete
chmod -R u+w "$work/tree"
if ! diff -r "$work/expected" "$work/tree" > "$work/treediff" 2>&1; then
  echo "--- files differ:"
  head -n 60 "$work/treediff"
  for f in $(cd "$work/expected" && find . -type f); do
    if [ -f "$work/tree/$f" ] && ! cmp -s "$work/expected/$f" "$work/tree/$f"; then
      echo "--- $f (expected, then got):"
      diff <(cat -A "$work/expected/$f") <(cat -A "$work/tree/$f") | head -n 40
    fi
  done
  failed=1
fi
if [ $failed -ne 0 ] && [ ${#emulator[@]} -gt 0 ] && [ -f "$case_dir/wine-differs" ]; then
  echo "known to differ under Wine: $(cat "$case_dir/wine-differs")"
  exit 77
fi
exit $failed
