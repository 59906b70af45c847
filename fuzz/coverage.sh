#!/usr/bin/env bash
# The lines of the kit's own code that each fuzz target's corpus reaches: the
# targets built for llvm-cov (build-fuzz-cov/), each run once over every input of
# its corpus (build-fuzz/corpus/<target>/ as `make fuzz` left it, else the seeds in
# fuzz/corpus/<target>/), and per target the lines covered of the sources it links
# (common/ and the program folders; the targets and tests/ left out).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz-cov

command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (apt-get install clang)"; exit 1; }
for tool in llvm-profdata llvm-cov; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is needed (apt-get install llvm)"; exit 1; }
done
CC=clang CXX=clang++ cmake -S . -B "$build" -DKROKIT_FUZZ=ON -DKROKIT_FUZZ_COVERAGE=ON \
  -DKROKIT_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
# The fuzz targets only: the programs have no fuzzer runtime to link here.
targets=$(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
cmake --build "$build" -j "$(nproc)" --target $targets > /dev/null

printf '%-24s %8s %14s %9s\n' target inputs "lines covered" "of lines"
for name in $targets; do
  target=$build/fuzz/$name
  corpus=build-fuzz/corpus/$name
  [ -d "$corpus" ] && [ -n "$(ls -A "$corpus")" ] || corpus=fuzz/corpus/$name
  profile="$build/$name.profraw"
  rm -f "$profile"
  # -runs=0: every input of the corpus once, nothing mutated.
  (cd "$build" && LLVM_PROFILE_FILE="$PWD/$name.profraw" "$PWD/fuzz/$name" -runs=0 \
     -close_fd_mask=3 "$OLDPWD/$corpus" > "$name.cov.log" 2>&1) || true
  llvm-profdata merge -sparse "$profile" -o "$build/$name.profdata"
  # The TOTAL row of the report: lines, lines missed, cover (columns 8 to 10).
  totals=$(llvm-cov report "$target" -instr-profile="$build/$name.profdata" \
             -ignore-filename-regex='(fuzz|tests|/usr)/' | awk '/^TOTAL/ { print $8, $9 }')
  read -r lines missed <<<"$totals"
  printf '%-24s %8s %14s %9s\n' "$name" "$(ls "$corpus" | wc -l)" $((lines - missed)) "$lines"
done
