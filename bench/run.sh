#!/usr/bin/env bash
# Times every program of the kit that is built on generated inputs, on one core,
# beside floors measured in the same run over the same bytes, then the shapes that
# must not grow faster than their input.
#
# usage: bench/run.sh        (after a release build; `make bench` does both)
#
# Environment:
#   BENCH_SIZES     sizes in MB of input per program (default "0.3 1 10 100")
#   BENCH_REPEAT    runs of each program and each floor; the median counts (5)
#   BENCH_SHAPES    shapes to time: "files" (results over 1,000 and 3,000 PBN files
#                   sharing one listing), "merge" (mergeboards with 65 and 66 other
#                   files); default both, "" for none
#   BENCH_TIMEOUT   seconds one run may take before it counts as "timeout" (600)
#   BENCH_PROGRAMS  programs to time (default all five)
#   BENCH_CPU       the core every run is pinned to with taskset (0)
#   BENCH_BUILD     build directory holding bin/ and bench/ (build)
#   BENCH_SEED      generator seed (1)
#
# Table columns: input MB (10^6 bytes the program reads), seconds; the floors over
# the same files: `cat` into /dev/null, `cp` beside them (for the programs that
# rewrite their input: addscore, mergeboards) and krokit-lines (one thread, read +
# memchr line count), each with the program's ratio to it; growth (the time over
# the time at the previous size, so the 100 MB row gives 10 -> 100 MB); peak MiB
# (the program's maximum resident set). Every time is the wall time of one fork and
# exec measured by krokit-measure, the median of BENCH_REPEAT runs.
set -u
export LC_ALL=C
# extract reads its ini file from $HOME unless a drive letter C: is set.
unset KROKIT_DRIVE_C
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build}
sizes=${BENCH_SIZES:-"0.3 1 10 100"}
limit=${BENCH_TIMEOUT:-600}
repeat=${BENCH_REPEAT:-5}
shapes=${BENCH_SHAPES-"files merge"}
programs=${BENCH_PROGRAMS:-"results impscore addscore mergeboards extract"}
cpu=${BENCH_CPU:-0}
seed=${BENCH_SEED:-1}
gen=$build/bench/krokit-gen
lines=$build/bench/krokit-lines
measure=$build/bench/krokit-measure
bin=$build/bin

for tool in "$gen" "$lines" "$measure"; do
  [ -x "$tool" ] || { echo "bench: $tool is not built (run make first)" >&2; exit 1; }
done
pin=()
if taskset -c "$cpu" true 2> /dev/null; then pin=(taskset -c "$cpu")
else echo "bench: taskset -c $cpu does not work here; runs are not pinned to one core" >&2; fi
work=$(mktemp -d "${TMPDIR:-/tmp}/krokit-bench.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

present=""
for program in $programs; do
  if [ -x "$bin/$program" ]; then present="$present $program"
  else echo "bench: $program is not built, skipped"; fi
done

# run_once STDIN STDOUT STDERR COMMAND...: one pinned run under krokit-measure; sets
# run_status, run_seconds and run_kb.
run_once() {
  local in=$1 out=$2 err=$3
  shift 3
  "${pin[@]}" "$measure" "$work/measured" "$limit" "$@" < "$in" > "$out" 2> "$err"
  run_status=$?
  read -r run_seconds run_kb < "$work/measured" 2> /dev/null || { run_seconds=0; run_kb=0; }
}

# median NUMBER...
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.6f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# floor_once KIND FILE...: one run of a floor over the files; sets run_seconds.
# KIND: cat (into /dev/null), cp (into a folder beside them), lines (krokit-lines).
floor_once() {
  local kind=$1 copy
  shift
  copy=$(dirname "$1")/floor.copy
  case $kind in
    cat) run_once /dev/null /dev/null /dev/null cat "$@" ;;
    cp) mkdir "$copy" && run_once /dev/null /dev/null /dev/null cp "$@" "$copy/"; rm -rf "$copy" ;;
    lines) run_once /dev/null /dev/null /dev/null "$lines" "$@" ;;
  esac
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

# time_program PROGRAM SIZE: sets elapsed (median seconds, or "timeout", or
# "exit N"), peak_kb (the largest of the runs), input_bytes and the floors'
# medians. Each round runs the floors and then the program, so that what else the
# machine does weighs on both alike; the files are read once before, untimed.
time_program() {
  local program=$1 size=$2 times=() cats=() copies=() counts=() kind i
  local kinds="cat lines"
  case $program in addscore | mergeboards) kinds="cat cp lines" ;; esac
  peak_kb=0 cp_time=-
  for ((i = 0; i < repeat; i++)); do
    prepare "$program" "$size"
    if [ "$i" = 0 ]; then
      input_bytes=$(cat "${inputs[@]}" | wc -c)
    fi
    for kind in $kinds; do
      floor_once "$kind" "${inputs[@]}"
      case $kind in
        cat) cats+=("$run_seconds") ;;
        cp) copies+=("$run_seconds") ;;
        lines) counts+=("$run_seconds") ;;
      esac
    done
    cd "$run_dir" || exit 1
    HOME=$run_dir/home run_once "$run_stdin" "$work/$size/$program.out" "$work/$size/$program.err" \
      "$bin/$program" "${run_args[@]}"
    cd "$root" || exit 1
    if [ "$run_status" = 124 ]; then elapsed=timeout; return; fi
    if [ "$run_status" != 0 ]; then
      elapsed="exit $run_status"
      echo "bench: $program at $size MB: $(head -c 200 "$work/$size/$program.err")" >&2
      return
    fi
    times+=("$run_seconds")
    [ "$run_kb" -gt "$peak_kb" ] && peak_kb=$run_kb
  done
  elapsed=$(median "${times[@]}")
  cat_time=$(median "${cats[@]}")
  lines_time=$(median "${counts[@]}")
  [ ${#copies[@]} -gt 0 ] && cp_time=$(median "${copies[@]}")
  return 0
}

# ratio A B: A / B to one decimal, or "-".
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b ~ /^[0-9.]+$/ && b > 0) printf "%.1f", a / b; else print "-" }'
}

echo "one core (${pin[*]:-not pinned}), median of $repeat runs"
row_format='%-12s %8s %9s %9s %6s %9s %6s %9s %8s %7s %8s\n'
printf "$row_format" program "input MB" seconds "cat s" "x cat" "cp s" "x cp" "memchr s" "x memchr" \
  growth "peak MiB"
declare -A previous=() timed_out=()
for size in $sizes; do
  for program in $present; do
    # What timed out at a smaller size times out at this one too.
    if [ -n "${timed_out[$program]:-}" ]; then
      printf '%-12s %8s %9s   (timed out at %s MB)\n' "$program" "~$size" skipped "${timed_out[$program]}"
      continue
    fi
    time_program "$program" "$size"
    [ "$elapsed" = timeout ] && timed_out[$program]=$size
    mb=$(awk -v b="$input_bytes" 'BEGIN { printf "%.2f", b / 1e6 }')
    if [[ $elapsed =~ ^[0-9.]+$ ]]; then
      growth=$(ratio "$elapsed" "${previous[$program]:-}")
      cp_shown=$cp_time cp_ratio=-
      [ "$cp_time" != - ] && cp_shown=$(printf '%.4f' "$cp_time") && cp_ratio=$(ratio "$elapsed" "$cp_time")
      printf "$row_format" "$program" "$mb" "$(printf '%.4f' "$elapsed")" "$(printf '%.4f' "$cat_time")" \
        "$(ratio "$elapsed" "$cat_time")" "$cp_shown" "$cp_ratio" "$(printf '%.4f' "$lines_time")" \
        "$(ratio "$elapsed" "$lines_time")" "$growth" "$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
      previous[$program]=$elapsed
    else
      printf "$row_format" "$program" "$mb" "$elapsed" "$(printf '%.4f' "$cat_time")" - "$cp_time" - \
        "$(printf '%.4f' "$lines_time")" - - -
      previous[$program]=""
    fi
  done
  rm -rf "${work:?}/$size"
done

# --- shapes: the same work spread over more files ----------------------------
# shape_seconds DIR STDIN PROGRAM ARGS...: the median of BENCH_REPEAT runs in DIR;
# a file named pristine/* is copied back into DIR before each (untimed).
shape_seconds() {
  local dir=$1 stdin=$2 times=() i
  shift 2
  for ((i = 0; i < repeat; i++)); do
    [ -d "$dir/../pristine" ] && cp "$dir"/../pristine/* "$dir/"
    cd "$dir" || exit 1
    run_once "$stdin" "$work/shape.out" "$work/shape.err" "$@"
    cd "$root" || exit 1
    if [ "$run_status" != 0 ]; then
      [ "$run_status" = 124 ] && echo timeout && return
      echo "exit $run_status"
      echo "bench: $* in $dir: $(head -c 200 "$work/shape.err")" >&2
      return
    fi
    times+=("$run_seconds")
  done
  median "${times[@]}"
}

# shape_row TEXT SECONDS [BASE TARGET]
shape_row() {
  local shown=$2 ratio_shown=""
  [[ $2 =~ ^[0-9.]+$ ]] && shown=$(printf '%.4f' "$2")
  [ $# -gt 2 ] && ratio_shown="$(ratio "$2" "$3") (target at most $4)"
  printf '%-46s %9s  %s\n' "$1" "$shown" "$ratio_shown"
}

[ -n "$shapes" ] && printf '\n%-46s %9s  %s\n' shape seconds "ratio to the row above"
for shape in $shapes; do
  case $shape in
    files)
      [ -x "$bin/results" ] || continue
      # One small club session (2 boards, 4 players) in every file, one listing
      # (club.txt) that each file falls back to.
      mkdir -p "$work/files/source"
      "$gen" club "$work/files/source" --boards 2 --players 4 --seed "$seed" > /dev/null || exit 1
      base=""
      for count in 1000 3000; do
        dir=$work/files/$count
        mkdir -p "$dir"
        cp "$work/files/source/club.txt" "$dir/"
        for ((i = 1; i <= count; i++)); do printf -v name 'g%04d.pbn' "$i"; cp "$work/files/source/club.pbn" "$dir/$name"; done
        seconds=$(shape_seconds "$dir" /dev/null "$bin/results")
        shape_row "results, $count PBN files, one listing" "$seconds" ${base:+"$base" 4}
        base=$seconds
        rm -rf "$dir"
      done ;;
    merge)
      [ -x "$bin/mergeboards" ] || continue
      # 67 tables of the same 200 boards: the input beside the first 65, then 66.
      mkdir -p "$work/merge/source"
      "$gen" tables "$work/merge/source" --tables 67 --boards 200 --seed "$seed" > /dev/null || exit 1
      base=""
      for count in 65 66; do
        rm -rf "$work/merge/pristine" "$work/merge/run"
        mkdir -p "$work/merge/pristine" "$work/merge/run"
        cp "$work/merge/source/table01.pbn" "$work/merge/pristine/"
        for ((i = 2; i <= count + 1; i++)); do
          printf -v name 'table%02d.pbn' "$i"; cp "$work/merge/source/$name" "$work/merge/run/"
        done
        seconds=$(shape_seconds "$work/merge/run" /dev/null "$bin/mergeboards" table01.pbn)
        shape_row "mergeboards, $count other files" "$seconds" ${base:+"$base" 1.5}
        base=$seconds
      done
      rm -rf "$work/merge" ;;
    *) echo "bench: unknown shape $shape" >&2 ;;
  esac
done
