#!/usr/bin/env bash
# Renders the pages of the example sessions in headless Chromium: results --html
# on examples/club, impscore --html on examples/imp/evening.pbn, results --html on
# the evening built from the club's own file (examples/clubfile: clublisting,
# mergeboards, addscore --compute), and results --html against the listing of a
# real club file (shared/realpbn, skipped where missing). Each page, at a desktop
# and at a phone width, must paint a PNG that is not blank, and the DOM that
# Chromium dumps must hold, in each chart, one line per player of the report's
# first standings block of that file, and a field table per board listed. Its
# title must name the event and date of the first PBN file, and at a phone's
# width (390 px, tests/html/layout.html measuring the page in a frame) no two
# texts of a chart may overlap nor any chart colour fall under 3:1.
#
# usage: render.sh BIN_DIR SOURCE_DIR [PNG [EVENING_PNG]]
#   PNG: keep the desktop picture of the results page there (docs/results-page.png),
#   EVENING_PNG that of the evening from the club's file (docs/evening-page.png)
# Exit 77 (skipped) when chromium or python3 is missing.
set -u
bin=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
keep=${3:-}
keep_evening=${4:-}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ] || ! command -v python3 >/dev/null; then
  echo "skipped: chromium or python3 missing"
  exit 77
fi
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp -R "$source/examples/club" "$work/club"
cp -R "$source/examples/imp" "$work/imp"
(cd "$work/club" && "$bin/results" --html >/dev/null) || fail "results --html exits with $?"
(cd "$work/imp" && "$bin/impscore" --html evening.pbn >/dev/null) || fail "impscore --html exits with $?"

# The players of each file: the lines of its first standings block (sixteen
# blanks, then a name), read from the text report.
players() {
  tr -d '\r' < "$1" | awk '
    /^file / { if (counting || n) printf "%d ", n; n = 0; counting = 0; done = 0; next }
    /^                [^ ]/ { if (!done) { counting = 1; n++ } ; next }
    { if (counting) { counting = 0; done = 1 } }
    END { if (n) printf "%d", n }'
}

# Chromium with a profile of its own each time: CI runs as root (no sandbox).
chrome() {
  local profile
  profile=$(mktemp -d "$work/profile.XXXXXX")
  timeout 120 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
    --user-data-dir="$profile" --hide-scrollbars "$@" 2>>"$work/chromium.log"
}

# The title a page of KIND over the PBN file FIRST must have: the kind, then the
# file's first Event and Date values, as far as it has them.
title_of() {  # KIND FIRST
  local event date
  event=$(tr -d '\r' < "$2" | sed -n 's/^\[Event "\(.*\)"\]$/\1/p' | head -1)
  date=$(tr -d '\r' < "$2" | sed -n 's/^\[Date "\(.*\)"\]$/\1/p' | head -1)
  printf '%s: %s%s' "$1" "${event:-$(basename "$2")}" "${date:+, $date}"
}

# What layout.html finds wrong with PAGE at WIDTH, after its title line.
layout() {  # PAGE WIDTH
  chrome --allow-file-access-from-files --virtual-time-budget=10000 \
    --dump-dom "file://$source/tests/html/layout.html?page=file://$1&width=$2" |
    sed -n '/<pre id="out">/,/<\/pre>/p' | sed 's/<[^>]*>//g'
}

check_page() {  # PAGE REPORT NAME TITLE
  local page=$1 report=$2 name=$3 title=$4 expected found size png seen
  [ -s "$page" ] || fail "$name: no page written"
  expected=$(players "$report" | sed 's/ *$//')
  chrome --dump-dom "file://$page" > "$work/$name.dom" || fail "$name: chromium --dump-dom failed"
  # Per chart, the polylines of its lines, in page order.
  found=$(awk '
    /<svg class="plot"/ { inside = 1; n = 0 }
    inside && /<polyline class="series"/ { n++ }
    /<\/svg>/ && inside { printf "%s%d", sep, n; sep = " "; inside = 0 }' "$work/$name.dom")
  [ -n "$expected" ] || fail "$name: no standings block in $report"
  [ "$found" = "$expected" ] ||
    fail "$name: lines per chart in the DOM \"$found\", players per file \"$expected\""
  ! grep -qi '<script' "$work/$name.dom" || fail "$name: the DOM holds a script"
  for size in 1024,2400 390,1600; do
    png="$work/$name-${size%,*}.png"
    chrome --window-size="$size" --screenshot="$png" "file://$page" >/dev/null ||
      fail "$name: chromium --screenshot failed"
    python3 "$source/tests/html/pngcheck.py" "$png" || fail "$name at $size: the picture is blank"
  done
  seen=$(layout "$page" 390)
  [ "$(printf '%s\n' "$seen" | tail -1)" = done ] || fail "$name: layout.html did not finish: $seen"
  [ "$(printf '%s\n' "$seen" | head -1)" = "title: $title" ] ||
    fail "$name: $(printf '%s\n' "$seen" | head -1), not \"$title\""
  [ "$(printf '%s\n' "$seen" | wc -l)" -eq 2 ] || fail "$name at 390 px:
$(printf '%s\n' "$seen" | sed '1d;$d')"
  echo "$name: lines per chart $found; titled \"$title\"; at 390 px no overlap, every colour 3:1"
}

check_page "$work/club/results.html" "$work/club/results.res" results \
  "$(title_of Results "$work/club/friday.pbn")"
check_page "$work/imp/evening.html" "$work/imp/evening.imp" impscore \
  "$(title_of "IMP standings" "$work/imp/evening.pbn")"

# One field table per board of the listing that the robot played.
check_fields() {  # NAME BOARDS
  local found
  found=$(grep -o '<table class="field">' "$work/$1.dom" | wc -l)
  [ "$found" -eq "$2" ] || fail "$1: $found field tables, $2 boards"
  grep -q '<tr class="robot">' "$work/$1.dom" || fail "$1: no game of the robot marked"
  echo "$1: $found field tables"
}

# The evening from the club's own file and the robot's files of the same deals.
cp -R "$source/examples/tables" "$work/tables"
mkdir "$work/evening"
"$bin/mergeboards" "$work/tables/kro.pbn" >/dev/null || fail "mergeboards exits with $?"
"$bin/addscore" --compute "$work/tables/kro.pbn" >/dev/null || fail "addscore --compute exits with $?"
cp "$work/tables/kro.pbn" "$work/evening/"
"$bin/clublisting" -q "$source/examples/clubfile/pairs.pbn" "$work/evening/kro.txt" ||
  fail "clublisting exits with $?"
(cd "$work/evening" && "$bin/results" --html >/dev/null) || fail "results --html exits with $?"
check_page "$work/evening/results.html" "$work/evening/results.res" evening \
  "$(title_of Results "$work/evening/kro.pbn")"
check_fields evening 3

# A real club's listing, with two robot games a board: the board's top score and
# its middle one.
real=${KROKIT_REALPBN:-$source/../shared/realpbn}/rchillyard__Bridge__westwood_20190625_1.pbn
if [ -f "$real" ]; then
  mkdir "$work/west"
  "$bin/clublisting" -q "$real" "$work/west/west.txt" || fail "clublisting on $real exits with $?"
  tr -d '\r' < "$work/west/west.txt" | awk '
    function game(who, score) {
      printf "[Event \"Silver Points Pairs\"]\r\n[Board \"%d\"]\r\n[South \"%s\"]\r\n", board, who
      printf "[Declarer \"S\"]\r\n[Contract \"3NT\"]\r\n[Result \"9\"]\r\n[Score \"NS %s\"]\r\n", score
      printf "[Play \"W\"]\r\nD8 D2 DJ DA\r\n*\r\n\r\n"
    }
    function board_done() { if (board) { game("Kro", score[1]); game("Ub", score[int((n + 1) / 2)]) } }
    /^Board - / { board_done(); board = $3 + 0; n = 0; next }
    board && /^ *-?[0-9]+ / { score[++n] = $1 }
    END { board_done() }' > "$work/west/west.pbn"
  boards=$(grep -c '^Board - ' "$work/west/west.txt")
  (cd "$work/west" && "$bin/results" --html >/dev/null) || fail "results --html on west exits with $?"
  check_page "$work/west/results.html" "$work/west/results.res" west \
    "$(title_of Results "$work/west/west.pbn")"
  check_fields west "$boards"
else
  echo "no real club file at $real: its page is not rendered"
fi

# A blank page must fail the picture check, or the check proves nothing.
printf '<!DOCTYPE html><title>x</title>' > "$work/blank.html"
chrome --window-size=1024,1400 --screenshot="$work/blank.png" "file://$work/blank.html" >/dev/null
python3 "$source/tests/html/pngcheck.py" "$work/blank.png" >/dev/null &&
  fail "a blank page passes the picture check"

[ -z "$keep" ] || cp "$work/results-1024.png" "$keep"
[ -z "$keep_evening" ] || cp "$work/evening-1024.png" "$keep_evening"
exit 0
