#!/usr/bin/env bash
# Stops addscore and mergeboards at every file operation (SIGKILL through the
# preloaded kill_at library) and on a full disk (ulimit -f).
#
# addscore, at every one of its file operations, in three cases (every score
# used, scores left unused, scores typed after the stored ones): the input is then
# byte-identical or completely replaced, never half-written; and a rerun ends
# with the input and scores.sco of an undisturbed run, no temporary file left.
#
# mergeboards: the input is byte-identical or completely replaced, and the other
# PBN files untouched.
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

# --- addscore

# A case: GAMES games, STORED scores in scores.sco (two to a line), TYPED lines on
# stdin. Fewer typed than games, so that a rerun after a finished run, with
# scores.sco gone or short, stops at its prompt and changes nothing.
make_addscore_case() {  # dir games stored typed
  mkdir -p "$1"
  for b in $(seq 1 "$2"); do game "$b" Kro; done > "$1/night.pbn"
  for b in $(seq 1 2 "$3"); do printf '%s,%s\r\n' $((b * 10)) $((b * 10 + 10)); done > "$1/scores.sco"
  for b in $(seq 1 "$4"); do printf '%s\n' $((b * 5)); done > "$1/typed"
}

run_addscore() {  # run_dir
  (cd "$1" && exec "$bin/addscore" night.pbn < typed > /dev/null 2>&1)
}

same_file() {  # a b: both absent, or the same bytes
  if [ -e "$1" ] || [ -e "$2" ]; then cmp -s "$1" "$2"; fi
}

# After a stop: the input whole, old or new; after a rerun: the undisturbed run's files.
check_addscore() {  # original expected run how
  if ! cmp -s "$1/night.pbn" "$3/night.pbn" && ! cmp -s "$2/night.pbn" "$3/night.pbn"; then
    fail "addscore $4: input neither unchanged nor completely replaced"
  fi
  run_addscore "$3"
  same_file "$2/night.pbn" "$3/night.pbn" || fail "addscore $4, rerun: input not as an undisturbed run leaves it"
  same_file "$2/scores.sco" "$3/scores.sco" || fail "addscore $4, rerun: scores.sco not as an undisturbed run leaves it"
  for temporary in _Kro.pb_ _Kro.sc_; do
    [ -e "$3/$temporary" ] && fail "addscore $4, rerun: $temporary left"
  done
}

if [ -x "$bin/addscore" ]; then
  # Large enough that the output takes several writes.
  for row in "every-score-used 9000 9000 0" "scores-left-unused 300 340 0" "scores-then-typed 300 100 200"; do
    read -r name games stored typed <<<"$row"
    original="$work/addscore-$name-original"
    expected="$work/addscore-$name-expected"
    make_addscore_case "$original" "$games" "$stored" "$typed"
    cp -R "$original" "$expected"
    run_addscore "$expected" || { fail "addscore $name: undisturbed run failed"; continue; }
    rm -rf "$work/count-run"
    cp -R "$original" "$work/count-run"
    KROKIT_COUNT_FILE="$work/count" LD_PRELOAD="$kill_lib" run_addscore "$work/count-run"
    total=$(cat "$work/count")
    kills=0
    for at in $(seq 1 $((total + 1))); do
      run="$work/addscore-run"
      rm -rf "$run"
      cp -R "$original" "$run"
      KROKIT_KILL_AT=$at LD_PRELOAD="$kill_lib" run_addscore "$run" 2>/dev/null
      status=$?
      if [ "$status" = 137 ]; then
        kills=$((kills + 1))
        check_addscore "$original" "$expected" "$run" "$name killed at call $at"
      elif [ "$at" -le "$total" ]; then
        fail "addscore $name: not killed at call $at of $total (status $status)"
      else
        [ "$status" = 0 ] || fail "addscore $name: run after the last kill point ended with $status"
        check_addscore "$original" "$expected" "$run" "$name unkilled"
      fi
    done
    echo "addscore $name: killed at all $kills of $total points, each run again"
    size=$(stat -c %s "$expected/night.pbn")
    limits=0
    for blocks in 0 1 2 4 8 16 32 64 128 256 $((size / 1024 - 1)); do
      run="$work/addscore-run"
      rm -rf "$run"
      cp -R "$original" "$run"
      (ulimit -f "$blocks"; run_addscore "$run")
      status=$?
      limits=$((limits + 1))
      if [ "$status" != 0 ] && [ "$status" != 101 ]; then
        fail "addscore $name: full disk at $blocks KiB gave status $status, not 101"
      fi
      check_addscore "$original" "$expected" "$run" "$name full disk at $blocks KiB"
    done
    echo "addscore $name: full disk at $limits sizes, each run again"
  done
else
  echo "skip addscore: not built"
fi

# --- mergeboards

make_mergeboards_case() {  # dir
  mkdir -p "$1/dir"
  for b in $(seq 1 8000); do game "$b" Kro; done > "$1/dir/kro.pbn"
  for b in $(seq 1 20); do game "$b" North; done > "$1/dir/north.pbn"
  for b in $(seq 1 20); do game "$b" West; done > "$1/dir/west.pbn"
}

# check ORIGINAL EXPECTED RUN_DIR STATUS HOW
check() {
  local original=$1 expected=$2 run=$3 status=$4 how=$5 input=dir/kro.pbn
  if ! cmp -s "$original/$input" "$run/$input" && ! cmp -s "$expected/$input" "$run/$input"; then
    fail "mergeboards $how (status $status): input neither unchanged nor completely replaced"
  fi
  for other in north.pbn west.pbn; do
    cmp -s "$original/dir/$other" "$run/dir/$other" || fail "mergeboards $how: $other changed"
  done
}

run_program() {  # program run_dir
  (cd "$2" && exec "$bin/mergeboards" dir/kro.pbn < /dev/null > /dev/null 2>&1)
}

for program in mergeboards; do
  [ -x "$bin/$program" ] || { echo "skip $program: not built"; continue; }
  original="$work/$program-original"
  expected="$work/$program-expected"
  "make_${program}_case" "$original"
  cp -R "$original" "$expected"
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
      check "$original" "$expected" "$run" "$status" "killed at call $at"
    elif [ "$at" -le "$total" ]; then
      fail "$program: not killed at call $at of $total (status $status)"
    else
      [ "$status" = 0 ] || fail "$program: run after the last kill point ended with $status"
      check "$original" "$expected" "$run" "$status" "unkilled"
      break
    fi
  done
  echo "$program: killed at $kills of $total points"

  size=$(stat -c %s "$expected/dir/kro.pbn")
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
    check "$original" "$expected" "$run" "$status" "full disk at $blocks KiB"
  done
  echo "$program: full disk at $limits sizes"
done

[ "$failures" = 0 ] && echo "all fault checks passed"
exit $((failures > 0))
