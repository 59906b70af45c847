#!/usr/bin/env bash
# Times every program of the kit that is built on generated inputs of about 1,
# 10 and 100 MB, beside the time of `cat` over the same bytes.
#
# usage: bench/run.sh        (after a release build; `make bench` does both)
#
# Environment:
#   BENCH_SIZES     sizes in MB of input per program (default "1 10 100")
#   BENCH_TIMEOUT   seconds one run may take before it counts as "timeout" (600)
#   BENCH_REPEAT    runs per program and size; the fastest counts (1)
#   BENCH_PROGRAMS  programs to time (default all five)
#   BENCH_BUILD     build directory holding bin/ and bench/krokit-gen (build)
#   BENCH_SEED      generator seed (1)
#
# Columns: input MB (10^6 bytes the program reads), seconds, seconds per MB,
# seconds of `cat` over the same files into /dev/null and the ratio, seconds of
# `cat` over them into a file beside them (a copy, as the programs that rewrite
# their input write as much) and the ratio, and the growth:
# the time over the time at the previous size (so the 100 MB row gives the
# factor from 10 to 100 MB).
set -u
export LC_ALL=C
# extract reads its ini file from $HOME unless a drive letter C: is set.
unset KROKIT_DRIVE_C
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build}
sizes=${BENCH_SIZES:-"1 10 100"}
limit=${BENCH_TIMEOUT:-600}
repeat=${BENCH_REPEAT:-1}
programs=${BENCH_PROGRAMS:-"results impscore addscore mergeboards extract"}
seed=${BENCH_SEED:-1}
gen=$build/bench/krokit-gen
bin=$build/bin

[ -x "$gen" ] || { echo "bench: $gen is not built (run make first)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/krokit-bench.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

present=""
for program in $programs; do
  if [ -x "$bin/$program" ]; then present="$present $program"
  else echo "bench: $program is not built, skipped"; fi
done

bytes_of() { cat "$@" | wc -c; }

# timed STDIN STDOUT STDERR COMMAND...: runs the command as bash runs any (one
# fork and exec, no wrapper), killed after BENCH_TIMEOUT seconds by a watchdog
# started beside it; sets timed_status and timed_seconds. cat and the programs
# are both timed this way.
timed() {
  local in=$1 out=$2 err=$3 start end pid watchdog
  shift 3
  start=$EPOCHREALTIME
  "$@" < "$in" > "$out" 2> "$err" &
  pid=$!
  { sleep "$limit" && kill -9 "$pid"; } > /dev/null 2>&1 &
  watchdog=$!
  wait "$pid"
  timed_status=$?
  end=$EPOCHREALTIME
  kill "$watchdog" 2> /dev/null
  wait "$watchdog" 2> /dev/null
  [ "$timed_status" = 137 ] && timed_status=124
  timed_seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
}

# cat_seconds TARGET FILE...: the fastest of three runs of cat over the files into
# TARGET (/dev/null, or a file beside the inputs: a copy of the same bytes), after
# one to warm the cache.
cat_seconds() {
  local target=$1 best="" i
  shift
  cat "$@" > "$target"
  for i in 1 2 3; do
    timed /dev/null "$target" /dev/null cat "$@"
    best=$(awk -v a="$timed_seconds" -v b="${best:-$timed_seconds}" 'BEGIN { print (a < b ? a : b) }')
  done
  [ "$target" = /dev/null ] || rm -f "$target"
  echo "$best"
}

# Inputs of one size, generated once for the programs that need them.
generate() {
  local size=$1 kind=$2 dir
  dir=$work/$1/$2
  [ -d "$dir" ] && return 0
  mkdir -p "$dir"
  case $kind in
    club) "$gen" club "$dir" --mb "$size" --seed "$seed" ;;
    bare) "$gen" club "$dir" --mb "$size" --seed "$seed" --scores --no-score-tags ;;
    tables) "$gen" tables "$dir" --mb "$size" --seed "$seed" ;;
    games) "$gen" games "$dir" --mb "$size" --seed "$seed" ;;
  esac > /dev/null || { echo "bench: krokit-gen $kind failed" >&2; exit 1; }
  # Only the generated input files stay in the directory.
  [ "$kind" = club ] && rm -f "$dir/scores.sco"
  return 0
}

# prepare PROGRAM SIZE: lays out a fresh run directory (untimed) and sets
# run_dir, run_stdin, run_args and inputs (the files the program reads).
prepare() {
  local program=$1 size=$2 base
  base=$work/$2
  run_stdin=/dev/null
  run_dir=$base/run-$program
  rm -rf "$run_dir"
  mkdir -p "$run_dir"
  case $program in
    results)
      generate "$size" club
      cp "$base/club/club.pbn" "$base/club/club.txt" "$run_dir/"
      run_args=(); inputs=("$run_dir/club.pbn" "$run_dir/club.txt") ;;
    impscore)
      generate "$size" club
      cp "$base/club/club.pbn" "$run_dir/"
      run_args=(club.pbn); inputs=("$run_dir/club.pbn") ;;
    addscore)
      generate "$size" bare
      cp "$base/bare/club.pbn" "$base/bare/scores.sco" "$run_dir/"
      run_args=(club.pbn); inputs=("$run_dir/club.pbn" "$run_dir/scores.sco") ;;
    mergeboards)
      generate "$size" tables
      cp "$base"/tables/table*.pbn "$run_dir/"
      run_args=(table01.pbn); inputs=("$run_dir"/table*.pbn) ;;
    extract)
      generate "$size" games
      cp "$base/games/games.pbn" "$run_dir/"
      mkdir -p "$run_dir/home" "$run_dir/coll"
      printf '%s\r\n' "$run_dir/coll" > "$run_dir/home/extract.ini"
      # The menu key, two games, then 0 (a file of more than 1000 games ends
      # the run after the first pass).
      printf 'g\n3\n5\n0\n' > "$run_dir/home/stdin"
      run_stdin=$run_dir/home/stdin
      run_args=(games.pbn); inputs=("$run_dir/games.pbn") ;;
  esac
}

# time_program PROGRAM SIZE: sets elapsed (seconds, or "timeout", or "exit N")
# and input_bytes and cat_time for its inputs.
time_program() {
  local program=$1 size=$2 best="" start status t i
  for ((i = 0; i < repeat; i++)); do
    prepare "$program" "$size"
    if [ -z "$best" ]; then
      input_bytes=$(bytes_of "${inputs[@]}")
      cat_time=$(cat_seconds /dev/null "${inputs[@]}")
      copy_time=$(cat_seconds "$run_dir/cat.copy" "${inputs[@]}")
    fi
    cd "$run_dir" || exit 1
    HOME=$run_dir/home timed "$run_stdin" "$work/$size/$program.out" "$work/$size/$program.err" \
      "$bin/$program" "${run_args[@]}"
    cd "$root" || exit 1
    status=$timed_status
    t=$timed_seconds
    if [ "$status" = 124 ]; then elapsed=timeout; return; fi
    if [ "$status" != 0 ]; then
      elapsed="exit $status"
      echo "bench: $program at $size MB: $(head -c 200 "$work/$size/$program.err")" >&2
      return
    fi
    best=$(awk -v a="$t" -v b="${best:-$t}" 'BEGIN { print (a < b ? a : b) }')
  done
  elapsed=$best
}

declare -A previous=() timed_out=()
printf '%-12s %8s %10s %10s %10s %10s %10s %10s %8s\n' program "input MB" seconds "s/MB" "cat s" "x cat" \
  "copy s" "x copy" growth
for size in $sizes; do
  for program in $present; do
    # What timed out at a smaller size times out at this one too.
    if [ -n "${timed_out[$program]:-}" ]; then
      printf '%-12s %8s %10s   (timed out at %s MB)\n' "$program" "~$size" skipped "${timed_out[$program]}"
      continue
    fi
    time_program "$program" "$size"
    [ "$elapsed" = timeout ] && timed_out[$program]=$size
    mb=$(awk -v b="$input_bytes" 'BEGIN { printf "%.2f", b / 1e6 }')
    if [[ $elapsed =~ ^[0-9.]+$ ]]; then
      growth=-
      [ -n "${previous[$program]:-}" ] && growth=$(awk -v a="$elapsed" -v b="${previous[$program]}" \
        'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')
      awk -v p="$program" -v mb="$mb" -v s="$elapsed" -v c="$cat_time" -v k="$copy_time" \
          -v g="$growth" 'BEGIN {
        printf "%-12s %8s %10.3f %10.4f %10.4f %10s %10.4f %10s %8s\n", p, mb, s, s / mb, c,
               (c > 0 ? sprintf("%.1f", s / c) : "-"), k, (k > 0 ? sprintf("%.1f", s / k) : "-"), g }'
      previous[$program]=$elapsed
    else
      printf '%-12s %8s %10s %10s %10.4f %10s %10.4f %10s %8s\n' "$program" "$mb" "$elapsed" - \
        "$cat_time" - "$copy_time" - -
      previous[$program]=""
    fi
  done
  rm -rf "${work:?}/$size"
done
