#!/usr/bin/env bash
# Runs whose file calls fail, or that a signal stops, at known points (through the
# preloaded fail_call library). Every folder listing, file status and directory
# read of results, impscore, addscore and mergeboards is made to fail once, with
# EIO and ENOMEM in turn (EACCES too for the listings): the run then either ends as an undisturbed run
# does, or stops with the run-time error (203 for ENOMEM) and leaves every file as
# it was, no temporary file added, and a rerun ends as an undisturbed run; it
# never reports a shorter folder as success.
# A signal just before a report or an input is replaced ends the run with the old
# files whole and no temporary file left. A folder that cannot be locked (it does
# not open, the file system has no locks) stops the run before anything is touched.
#
# usage: calls.sh BIN_DIR FAIL_CALL_LIBRARY
set -u
bin=$(cd "$1" && pwd)
lib=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

game() {  # board, south, score
  printf '[Event "Calls"]\r\n[Board "%s"]\r\n[West "KRO"]\r\n[South "%s"]\r\n[Declarer "S"]\r\n' "$1" "$2"
  printf '[Contract "4S"]\r\n[Result "10"]\r\n[Score "NS %s"]\r\n[Play "W"]\r\nHK D3 S5 CA\r\n*\r\n\r\n' "$3"
}
listing() {
  printf 'Top 2\r\n\r\nBoard - 1\r\n'
  for b in 1 2 3; do printf 'oard - %s\r\n  1  420\r\n  2  450\r\n' "$b"; done
}

# Each case: a folder with old outputs beside the inputs, and the arguments.
make_case() {  # program dir
  mkdir -p "$2"
  case $1 in
    results)
      for b in 1 2 3; do game "$b" Ann 420; game "$b" Bob 450; done > "$2/club.pbn"
      for b in 1 2 3; do game "$b" Cy 420; done > "$2/solo.pbn"
      listing > "$2/club.txt"
      printf 'last evening\r\n' > "$2/results.res"
      printf '<p>last evening</p>\r\n' > "$2/results.html" ;;
    impscore)
      for b in 1 2 3; do game "$b" Ann 420; game "$b" Bob -50; done > "$2/night.pbn"
      printf 'last evening\r\n' > "$2/night.imp"
      printf '<p>last evening</p>\r\n' > "$2/night.html" ;;
    addscore)
      for b in 1 2 3; do game "$b" Ann ""; done | grep -v Score > "$2/night.pbn"
      printf '420\r\n-50\r\n100\r\n' > "$2/scores.sco" ;;
    mergeboards)
      for b in 1 2 3; do game "$b" Kro 420; done > "$2/kro.pbn"
      for b in 1 2 3; do game "$b" North 450; done > "$2/north.pbn"
      for b in 1 2 3; do game "$b" West 400; done > "$2/west.pbn" ;;
  esac
}
arguments() {  # program
  case $1 in
    results) echo --html ;;
    impscore) echo --html night.pbn ;;
    addscore) echo night.pbn ;;
    mergeboards) echo kro.pbn ;;
  esac
}
run() {  # program dir, then VARIABLE=value for the environment
  local program=$1 dir=$2
  shift 2
  # shellcheck disable=SC2046
  (cd "$dir" && exec env "$@" "$bin/$program" $(arguments "$program") < /dev/null > /dev/null 2> "$work/err")
}
same_tree() { diff -r "$1" "$2" > /dev/null 2>&1; }
# After a run that stopped, every file is as it was or as an undisturbed run
# leaves it: none half-written, none added. Two files replaced one after the other
# (a report and its page) may stop between the two. (addscore keeps its temporary
# files once its new text is whole, for a rerun to finish the job: it is held to
# the rerun alone.)
whole_files() {  # original expected run
  local name
  for name in $( (cd "$1" && find . -type f; cd "$2" && find . -type f; cd "$3" && find . -type f) | sort -u); do
    if [ -e "$3/$name" ]; then
      cmp -s "$1/$name" "$3/$name" || cmp -s "$2/$name" "$3/$name" || return 1
    else
      [ ! -e "$1/$name" ] || [ ! -e "$2/$name" ] || return 1
    fi
  done
}

for program in results impscore addscore mergeboards; do
  [ -x "$bin/$program" ] || { echo "skip $program: not built"; continue; }
  original="$work/$program-original"
  expected="$work/$program-expected"
  make_case "$program" "$original"
  cp -R "$original" "$expected"
  run "$program" "$expected" || { fail "$program: undisturbed run failed: $(cat "$work/err")"; continue; }
  runs=0
  for call in opendir readdir stat lstat; do
    rm -rf "$work/count-run"
    cp -R "$original" "$work/count-run"
    run "$program" "$work/count-run" LD_PRELOAD="$lib" KROKIT_FAIL_CALL=$call \
        KROKIT_FAIL_COUNT_FILE="$work/count"
    total=$(cat "$work/count")
    # EACCES on a status call is a file that cannot be reached, which a run may
    # take for one it cannot open (results' listings); on a listing it is a folder
    # that cannot be read.
    errors="5 12"
    case $call in opendir | readdir) errors="5 13 12" ;; esac
    for error in $errors; do
      for at in $(seq 1 "$total"); do
        rm -rf "$work/run"
        cp -R "$original" "$work/run"
        run "$program" "$work/run" LD_PRELOAD="$lib" KROKIT_FAIL_CALL=$call KROKIT_FAIL_AT="$at" \
            KROKIT_FAIL_ERRNO="$error"
        status=$?
        runs=$((runs + 1))
        how="$program, $call number $at failing with errno $error"
        if [ "$status" = 0 ]; then
          same_tree "$expected" "$work/run" || fail "$how: status 0, but not what an undisturbed run leaves"
          continue
        fi
        [ "$program" = addscore ] || whole_files "$original" "$expected" "$work/run" ||
          fail "$how: status $status, and a file half-written or added"
        if [ "$error" = 12 ]; then
          [ "$status" = 203 ] && grep -qx "Runtime error 203 at $program: out of memory." "$work/err" ||
            fail "$how: status $status, not the out-of-memory report: $(head -c 200 "$work/err")"
        else
          grep -q "^Runtime error $status at $program: " "$work/err" ||
            fail "$how: status $status without the run-time error report: $(head -c 200 "$work/err")"
        fi
        # Run again undisturbed, it ends as an undisturbed run.
        run "$program" "$work/run"
        same_tree "$expected" "$work/run" || fail "$how: status $status, and a rerun does not end as an undisturbed run"
      done
    done
  done
  echo "$program: $runs runs, each with one failed listing or status call"

  # A signal just before the report (or the input) is replaced. (addscore has then
  # erased scores.sco, whose values stand in _Kro.pb_ only: the fault suite's kill
  # sweep holds what it leaves there.)
  for signal in 1 2 15; do
    [ "$program" = addscore ] && break
    rm -rf "$work/run"
    cp -R "$original" "$work/run"
    run "$program" "$work/run" LD_PRELOAD="$lib" KROKIT_FAIL_CALL=rename KROKIT_FAIL_AT=1 \
        KROKIT_FAIL_SIGNAL=$signal
    status=$?
    [ "$status" = $((128 + signal)) ] || fail "$program: signal $signal before the rename gave status $status"
    same_tree "$original" "$work/run" || fail "$program: signal $signal before the rename changed or left files"
  done

  # The folder cannot be locked: nothing is touched, and the reason is given.
  for lock in "open-folder 13 cannot be opened" "flock 37 has no locks"; do
    set -- $lock
    rm -rf "$work/run"
    cp -R "$original" "$work/run"
    run "$program" "$work/run" LD_PRELOAD="$lib" KROKIT_FAIL_CALL=$1 KROKIT_FAIL_AT=1 KROKIT_FAIL_ERRNO=$2
    status=$?
    [ "$status" = 5 ] && grep -q "$3" "$work/err" ||
      fail "$program: $1 failing gave status $status: $(head -c 200 "$work/err")"
    same_tree "$original" "$work/run" || fail "$program: $1 failing, yet files changed"
  done
done

[ "$failures" = 0 ] && echo "all call checks passed"
exit $((failures > 0))
