#!/usr/bin/env bash
# Runs all six programs on a copy of the made-up club sessions of examples/ and
# prints what they wrote. Everything happens in a fresh temporary directory, which
# is kept for a look afterwards; the checkout is never written to.
#
# usage: examples/demo.sh [BIN_DIR]    (default: build/bin of the checkout)
set -eu
examples=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$examples/../build/bin}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/krokit-demo.XXXXXX")

section() { printf '\n======== %s ========\n\n' "$1"; }

# ---- results: two club evenings scored in matchpoints against their listings ----
section "results in a copy of examples/club"
cp -R "$examples/club" "$work/club"
(cd "$work/club" && "$bin/results" --html)
section "results.res"
tr -d '\r' < "$work/club/results.res"

# ---- mergeboards, addscore, impscore: three tables' files of the same boards ----
section "mergeboards kro.pbn in a copy of examples/tables"
cp -R "$examples/tables" "$work/tables"
"$bin/mergeboards" "$work/tables/kro.pbn"
echo "kro.pbn now holds, board by board, the games of Kro, Norah and Wes:"
tr -d '\r' < "$work/tables/kro.pbn" | grep -E '^\[(Board|South) ' | paste - -

section "addscore kro.pbn with the values of scores.sco"
"$bin/addscore" "$work/tables/kro.pbn"
tr -d '\r' < "$work/tables/kro.pbn" | grep -E '^\[(Board|South|Result|Score) ' | paste - - - -

section "impscore kro.pbn: kro.imp"
(cd "$work/tables" && "$bin/impscore" kro.pbn > /dev/null)
tr -d '\r' < "$work/tables/kro.imp"

# ---- one evening end to end: the club's own PBN file and the robot's files ----
section "the evening from the club's file: mergeboards, addscore --compute, clublisting, results --html"
cp -R "$examples/tables" "$work/evening"
mkdir "$work/evening/night"
"$bin/mergeboards" "$work/evening/kro.pbn"
"$bin/addscore" --compute "$work/evening/kro.pbn"
echo "kro.pbn, its scores computed from the contracts (scores.sco is left alone):"
tr -d '\r' < "$work/evening/kro.pbn" | grep -E '^\[(Board|South|Contract|Result|Score) ' | paste - - - - -
mv "$work/evening/kro.pbn" "$work/evening/night/"
"$bin/clublisting" "$examples/clubfile/pairs.pbn" "$work/evening/night/kro.txt"
section "evening/night/kro.txt, the club's listing from examples/clubfile/pairs.pbn"
tr -d '\r' < "$work/evening/night/kro.txt"
(cd "$work/evening/night" && "$bin/results" --html > /dev/null)
section "evening/night/results.res"
tr -d '\r' < "$work/evening/night/results.res"

# ---- impscore on a board-grouped evening that already has its scores ----
section "impscore evening.pbn: evening.imp"
cp -R "$examples/imp" "$work/imp"
(cd "$work/imp" && "$bin/impscore" --html evening.pbn > /dev/null)
tr -d '\r' < "$work/imp/evening.imp"

# ---- extract: the robot's own games of a table filed into a collection ----
section "extract thursday.pbn: of the robot's two games, the second with a comment, then the first"
cp -R "$examples/robot" "$work/robot"
# c:\extract.ini names the collections' folder c:\coll; drive C: is a folder of the copy.
mkdir -p "$work/robot/c/coll"
mv "$work/robot/extract.ini" "$work/robot/c/"
# The keys a user would type, one per line: g picks Good.pbn, 102 files game 2 after a
# comment, whose one line "eoc" ends, then game 1, and 0 ends the session.
keys=(g 102 "the squeeze came off" eoc 1 0)
echo "The keys typed into extract, one line each (on a terminal g is not echoed):"
printf '  %s\n' "${keys[@]}"
echo
printf '%s\n' "${keys[@]}" |
  (cd "$work/robot" && KROKIT_DRIVE_C="$work/robot/c" "$bin/extract" thursday.pbn)
section "c/coll/Good.pbn"
tr -d '\r' < "$work/robot/c/coll/Good.pbn"

section "the outputs"
echo "Everything above was written in $work:"
(cd "$work" && find . -type f | sed 's|^\./|  |' | sort)
echo "club/results.html, evening/night/results.html and imp/evening.html show the standings"
echo "as charts and tables (the evening's page also each board's field with the robot's games):"
echo "open them in a browser."
echo "Remove it with: rm -rf $work"
