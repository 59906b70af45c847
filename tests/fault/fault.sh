#!/usr/bin/env bash
# Stops addscore and mergeboards at every file operation (SIGKILL through the
# preloaded kill_at library) and on a full disk (ulimit -f), and checks that the
# input is then either byte-identical or completely replaced, never half-written,
# that scores.sco is never lost nor left beside a scored input, and that the
# other PBN files are untouched.
#
# usage: fault.sh BIN_DIR KILL_AT_LIBRARY
set -u
bin=$1
kill_lib=$2
# Memory, where there is some: rewriting a file on ext4 forces it to disk at close.
if [ -w /dev/shm ]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

game() {  # board, south
  printf '[Event "Fault night"]\r\n[Board "%s"]\r\n[South "%s"]\r\n[Declarer "S"]\r\n' "$1" "$2"
  printf '[Contract "4S"]\r\n[Result "10"]\r\n[Play "W"]\r\nHK D3 S5 CA\r\n*\r\n\r\n'
}

# Large enough that the output goes through the writing thread (over 1 MiB).
make_addscore_case() {  # dir
  mkdir -p "$1"
  for b in $(seq 1 9000); do game "$b" Kro; done > "$1/night.pbn"
  for b in $(seq 1 300); do printf '%s\r\n' $((b * 10)); done > "$1/scores.sco"
}

make_mergeboards_case() {  # dir
  mkdir -p "$1/dir"
  for b in $(seq 1 8000); do game "$b" Kro; done > "$1/dir/kro.pbn"
  for b in $(seq 1 20); do game "$b" North; done > "$1/dir/north.pbn"
  for b in $(seq 1 20); do game "$b" West; done > "$1/dir/west.pbn"
}

# check PROGRAM ORIGINAL EXPECTED RUN_DIR STATUS HOW
check() {
  local program=$1 original=$2 expected=$3 run=$4 status=$5 how=$6 input
  if [ "$program" = addscore ]; then input=night.pbn; else input=dir/kro.pbn; fi
  if cmp -s "$original/$input" "$run/$input"; then
    # Between erasing scores.sco and the rename the scores stand in _Kro.pb_, whole.
    if [ "$program" = addscore ] && ! cmp -s "$original/scores.sco" "$run/scores.sco" &&
       ! { [ ! -e "$run/scores.sco" ] && cmp -s "$expected/$input" "$run/_Kro.pb_"; }; then
      fail "$program $how: input unchanged but scores.sco lost or changed"
    fi
  elif cmp -s "$expected/$input" "$run/$input"; then
    # A rerun would score the scored input once more.
    if [ "$program" = addscore ] && [ -e "$run/scores.sco" ]; then
      fail "$program $how: input scored but scores.sco still there"
    fi
  else
    fail "$program $how (status $status): input neither unchanged nor completely replaced"
  fi
  if [ "$program" = mergeboards ]; then
    for other in north.pbn west.pbn; do
      cmp -s "$original/dir/$other" "$run/dir/$other" || fail "$program $how: $other changed"
    done
  fi
}

run_program() {  # program run_dir
  if [ "$1" = addscore ]; then
    (cd "$2" && exec "$bin/addscore" night.pbn < /dev/null > /dev/null 2>&1)
  else
    (cd "$2" && exec "$bin/mergeboards" dir/kro.pbn < /dev/null > /dev/null 2>&1)
  fi
}

for program in addscore mergeboards; do
  [ -x "$bin/$program" ] || { echo "skip $program: not built"; continue; }
  original="$work/$program-original"
  expected="$work/$program-expected"
  "make_${program}_case" "$original"
  cp -R "$original" "$expected"
  # A prompt for the Result tags beyond scores.sco reads an empty value at the end of stdin.
  run_program "$program" "$expected" || { fail "$program: undisturbed run failed"; continue; }

  # Every point of a short run; of a long one, an even sample and the last 30.
  rm -rf "$work/count-run-$program"
  cp -R "$original" "$work/count-run-$program"
  KROKIT_COUNT_FILE="$work/count" LD_PRELOAD="$kill_lib" run_program "$program" "$work/count-run-$program"
  total=$(cat "$work/count")
  stride=$(( total / 200 + 1 ))
  points=$( (seq 1 "$stride" "$total"; seq $((total > 30 ? total - 30 : 1)) "$total") | sort -nu)
  kills=0
  for at in $points $((total + 1)); do
    run="$work/$program-run"
    rm -rf "$run"
    cp -R "$original" "$run"
    KROKIT_KILL_AT=$at LD_PRELOAD="$kill_lib" run_program "$program" "$run" 2>/dev/null
    status=$?
    if [ "$status" = 137 ]; then
      kills=$((kills + 1))
      check "$program" "$original" "$expected" "$run" "$status" "killed at call $at"
    elif [ "$at" -le "$total" ]; then
      fail "$program: not killed at call $at of $total (status $status)"
    else
      [ "$status" = 0 ] || fail "$program: run after the last kill point ended with $status"
      check "$program" "$original" "$expected" "$run" "$status" "unkilled"
      break
    fi
  done
  echo "$program: killed at $kills of $total points"

  size=$(stat -c %s "$expected/$( [ "$program" = addscore ] && echo night.pbn || echo dir/kro.pbn)")
  limits=0
  for blocks in 0 1 2 4 8 16 32 64 128 256 $((size / 1024 - 1)); do
    run="$work/$program-run"
    rm -rf "$run"
    cp -R "$original" "$run"
    (ulimit -f "$blocks"; run_program "$program" "$run")
    status=$?
    limits=$((limits + 1))
    if [ "$status" != 0 ] && [ "$status" != 101 ]; then
      fail "$program: full disk at $blocks KiB gave status $status, not 101"
    fi
    check "$program" "$original" "$expected" "$run" "$status" "full disk at $blocks KiB"
  done
  echo "$program: full disk at $limits sizes"
done

[ "$failures" = 0 ] && echo "all fault checks passed"
exit $((failures > 0))
