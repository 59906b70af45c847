#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (default 60),
# all at once, starting from the seed corpus in fuzz/corpus/<target>/. New inputs are
# kept in build-fuzz/corpus/, findings (crash-*, timeout-*, leak-*) in build-fuzz/findings/.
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
pids=()
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$PWD/$build/corpus/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  (
    "$PWD/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -artifact_prefix="$PWD/$build/findings/$name-" -print_final_stats=1 "$corpus" \
      > "$build/$name.log" 2>&1 || true
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

status=0
for log in "$build"/*_fuzz.log; do
  name=$(basename "$log" .log)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  findings=$(ls "$build/findings" | grep -c "^$name-" || true)
  printf '%-28s %12s executions  %s findings\n' "$name" "$runs" "$findings"
  [ "$findings" = 0 ] || status=1
done
exit $status
