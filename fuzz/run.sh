#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default 60),
# all at once, each on a core of its own where there are enough, starting from the
# seed corpus in fuzz/corpus/<target>/. New inputs are kept in build-fuzz/corpus/,
# findings (crash-*, timeout-*, leak-*) in build-fuzz/findings/. Prints per target the
# runs, the runs per second of wall time and per second of CPU time (the figure that
# holds on a busy machine), the coverage libFuzzer saw and the findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz

command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (apt-get install clang)"; exit 1; }
CC=clang CXX=clang++ cmake -S . -B "$build" -DKROKIT_FUZZ=ON -DKROKIT_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)" > /dev/null

mkdir -p "$build/findings"
# An undefined-behaviour report stops the target like a crash, so it is kept as a finding.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Two frames of each allocation's stack: a whole one at every allocation would take
# most of a run.
export ASAN_OPTIONS=malloc_context_size=2
cores=$(nproc)
core=0
pids=()
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$PWD/$build/corpus/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  (
    # The target's own notes on stderr would cost more than its runs; libFuzzer and
    # the sanitizers still report there (-close_fd_mask=2).
    taskset -c $((core % cores)) "$PWD/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=4096 -close_fd_mask=2 \
      -artifact_prefix="$PWD/$build/findings/$name-" -print_final_stats=1 "$corpus" \
      > "$build/$name.log" 2>&1 || true
    times > "$build/$name.times"
  ) &
  pids+=($!)
  core=$((core + 1))
done
for pid in "${pids[@]}"; do wait "$pid"; done

status=0
printf '%-24s %12s %10s %10s %7s %9s\n' target runs "runs/s" "runs/cpu-s" "cov" findings
for log in "$build"/*_fuzz.log; do
  name=$(basename "$log" .log)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  wall=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || echo "?")
  # The second line of `times`: the target's user and system time, as 0m1.234s.
  cpu=$(sed -n 2p "$build/$name.times" | awk '{
    n = 0; for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); n += t[1] * 60 + t[2] } print n }')
  per_cpu=$(awk -v r="$runs" -v c="$cpu" 'BEGIN { printf "%d", (c > 0 ? r / c : 0) }')
  findings=$(ls "$build/findings" | grep -c "^$name-" || true)
  printf '%-24s %12s %10s %10s %7s %9s\n' "$name" "$runs" "$wall" "$per_cpu" "$cov" "$findings"
  [ "$findings" = 0 ] || status=1
done
exit $status
