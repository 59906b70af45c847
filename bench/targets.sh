#!/usr/bin/env bash
# Turns the table of bench/run.sh into pass or fail against the kit's speed targets.
# Not part of `make test`: timings depend on the machine and its load.
#
# usage: bench/run.sh | tee bench.txt; bench/targets.sh bench.txt
#        (or `make bench-targets`, which runs both)
#
# Targets, on one core:
#   - at about 100 MB, at most this many times the memchr floor: results 5,
#     impscore 4, mergeboards 4, addscore 3;
#   - growth from 10 to 100 MB at most 10.5 for every program;
#   - peak memory at 100 MB no higher than before the kit became single-threaded
#     (measured then by run.sh);
#   - a 0.3 MB session under 10 ms for every program but extract, which keeps its
#     temporary files (it waits for a person; its time is shown only);
#   - results over 3,000 PBN files at most 4 times its time over 1,000, and
#     mergeboards with 66 other files at most 1.5 times its time with 65.
set -u
export LC_ALL=C
file=${1:-/dev/stdin}

awk '
  BEGIN {
    floor["results"] = 5; floor["impscore"] = 4; floor["mergeboards"] = 4; floor["addscore"] = 3
    # MiB at 100 MB on the threaded code (commit aa12b95), the larger of two runs
    # rounded up to a half (with threads it varies from run to run).
    peak["results"] = 28; peak["impscore"] = 21.5; peak["addscore"] = 7.5; peak["mergeboards"] = 13.5
    failed = 0; checked = 0
  }
  function verdict(ok, text) {
    checked++
    if (!ok) failed++
    printf "%s  %s\n", ok ? "pass" : "FAIL", text
  }
  # program, input MB, seconds, cat s, x cat, cp s, x cp, memchr s, x memchr, growth, peak MiB
  $1 ~ /^(results|impscore|addscore|mergeboards|extract)$/ && $2 ~ /^~?[0-9.]+$/ {
    program = $1; mb = $2 + 0; seconds = $3
    if (NF != 11 || seconds !~ /^[0-9.]+$/) { verdict(0, program " at " $2 " MB: " $3 " " $4); next }
    if (mb < 0.5) {
      ms = seconds * 1000
      if (program == "extract") printf "note  extract at %s MB: %.1f ms (interactive, not held to 10 ms)\n", $2, ms
      else verdict(ms < 10, sprintf("%s at %s MB: %.1f ms (under 10 ms)", program, $2, ms))
    }
    if (mb >= 50) {
      if (program in floor)
        verdict($9 + 0 <= floor[program], sprintf("%s at %s MB: %s x memchr (at most %s)", program, $2, $9, floor[program]))
      if ($10 != "-") verdict($10 + 0 <= 10.5, sprintf("%s growth to %s MB: %s (at most 10.5)", program, $2, $10))
      if (program in peak)
        verdict($11 + 0 <= peak[program], sprintf("%s peak at %s MB: %s MiB (at most %s)", program, $2, $11, peak[program]))
    }
  }
  /^(results|mergeboards), .*target at most/ {
    line = $0
    sub(/ +[0-9.]+ +[0-9.]+ \(target.*$/, "", line)
    n = split($0, word, " ")
    for (k = 1; k <= n; k++) if (word[k] == "(target") { got = word[k - 1]; limit = word[k + 3]; sub(/\)$/, "", limit) }
    verdict(got + 0 <= limit + 0, sprintf("%s: %s x the row above (at most %s)", line, got, limit))
  }
  END {
    if (checked == 0) { print "bench/targets.sh: no table rows found"; exit 2 }
    printf "%d of %d targets met\n", checked - failed, checked
    exit failed > 0
  }' "$file"
