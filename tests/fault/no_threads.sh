#!/usr/bin/env bash
# Runs results, impscore, addscore and mergeboards on generated inputs of a few MB
# (large enough for the reading, writing and scanning threads) once as they are
# and once where no thread can be started (KROKIT_NO_THREADS through the preloaded
# library): the runs must end alike and leave the same files, byte for byte.
#
# usage: no_threads.sh BIN_DIR GENERATOR PRELOAD_LIBRARY
set -u
bin=$1
gen=$2
lib=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/club" "$work/bare" "$work/tables"
"$gen" club "$work/club" --mb 3 --seed 7 > /dev/null || exit 1
"$gen" club "$work/bare" --mb 3 --seed 7 --scores --no-score-tags > /dev/null || exit 1
"$gen" tables "$work/tables" --mb 3 --seed 7 > /dev/null || exit 1

# run_both NAME SOURCE_DIR PROGRAM ARGS...: the program in two copies of the directory.
run_both() {
  local name=$1 source=$2 how status
  shift 2
  for how in threads none; do
    rm -rf "$work/$name-$how"
    cp -R "$source" "$work/$name-$how"
    if [ "$how" = none ]; then
      (cd "$work/$name-$how" && KROKIT_NO_THREADS=1 LD_PRELOAD="$lib" "$bin/$@" < /dev/null > ../"$name-$how.out" 2>&1)
    else
      (cd "$work/$name-$how" && "$bin/$@" < /dev/null > ../"$name-$how.out" 2>&1)
    fi
    status=$?
    echo "$status" >> "$work/$name-$how.out"
  done
  if ! diff -r "$work/$name-threads" "$work/$name-none" > /dev/null ||
     ! cmp -s "$work/$name-threads.out" "$work/$name-none.out"; then
    echo "FAIL: $name differs without threads"
    failures=$((failures + 1))
  fi
}

run_both results "$work/club" results
run_both impscore "$work/club" impscore club.pbn
run_both addscore "$work/bare" addscore club.pbn
run_both mergeboards "$work/tables" mergeboards table01.pbn

[ "$failures" = 0 ] && echo "all runs alike without threads"
exit $((failures > 0))
