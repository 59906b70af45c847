#!/usr/bin/env bash
# Checks that the generator's inputs have the shape the kit expects, and that
# every program given takes them and exits 0.
#
# usage: check.sh GENERATOR [PROGRAM=PATH ...]
set -u
gen=$1
shift
declare -A program=()
for pair in "$@"; do program[${pair%%=*}]=$(realpath "${pair#*=}"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect WHAT GOT WANTED
  [ "$2" = "$3" ] || fail "$1: got $2, expected $3"
}
count() { LC_ALL=C grep -c -- "$1" "$2"; }
occurrences() { LC_ALL=C grep -o -- "$1" "$2" | wc -l; }

# Every line ends with CR LF: as many CR as LF, each LF right after a CR, and
# the file ends with a line end.
check_crlf() {
  local file=$1 lf cr crlf
  lf=$(LC_ALL=C tr -dc '\n' < "$file" | wc -c)
  cr=$(LC_ALL=C tr -dc '\r' < "$file" | wc -c)
  crlf=$(LC_ALL=C grep -c $'\r$' "$file")
  [ "$lf" -gt 0 ] && [ "$lf" = "$cr" ] && [ "$lf" = "$crlf" ] && [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] \
    || fail "$(basename "$file"): line ends are not all CR LF"
}

# The scanner finds tags by their first four letters wherever they stand, so
# each key may appear only as a tag name.
check_keys_only_in_tags() {
  local file=$1 key
  for key in Boar Even Decl Cont Resu Play Sout Scor; do
    expect "$(basename "$file"): '$key' outside its tag" "$(occurrences "$key" "$file")" "$(occurrences "\\[$key" "$file")"
  done
}

boards=20 players=4 tables=3 results=6

# --- club: grouped PBN, its listing, scores.sco -----------------------------
mkdir -p "$work/club" "$work/bare"
"$gen" club "$work/club" --boards $boards --players $players --results $results --seed 7 > /dev/null \
  || fail "krokit-gen club failed"
"$gen" club "$work/bare" --boards $boards --players $players --results $results --seed 7 \
  --scores --no-score-tags > /dev/null || fail "krokit-gen club --scores failed"
pbn=$work/club/club.pbn
txt=$work/club/club.txt
games=$((boards * players))
for file in "$pbn" "$txt" "$work/bare/club.pbn" "$work/bare/scores.sco"; do check_crlf "$file"; done
for tag in Event Board West North East South Declarer Contract Result Score Auction Play; do
  expect "club.pbn [$tag" "$(count "^\\[$tag \"" "$pbn")" $games
done
expect "bare club.pbn [Score" "$(count '^\[Score' "$work/bare/club.pbn")" 0
expect "scores.sco lines" "$(count '' "$work/bare/scores.sco")" $games
check_keys_only_in_tags "$pbn"
# Game g of board b is the (g mod P)-th player of board 1, board b = g div P + 1.
awk -v P=$players -F'"' 'BEGIN { n = 0 }
  /^\[Board / { board = $2 }
  /^\[South / { if (n < P) name[n] = $2
                else if ($2 != name[n % P]) bad = "South order at game " n
                if (board != int(n / P) + 1) bad = "board " board " at game " n
                n++ }
  /^\[Play / { getline lead; if (lead !~ /^[SHDC][AKQJT2-9] /) bad = "lead line " lead }
  END { print bad }' "$pbn" | grep . && fail "club.pbn game order"
expect "club.txt board headings" "$(count '^      Board - [0-9][0-9]*'$'\r''$' "$txt")" $boards
expect "club.txt Top line" "$(count '^Top   '$((results - 1))$'\r''$' "$txt")" 1
# Results follow their heading, highest score first, in the board key's columns.
awk -v R=$results '
  { sub(/\r$/, "") }
  /Board - / { if (n && n != R) bad = "results of " head; head = $0; n = 0; last = 99999; next }
  head && /./ { score = substr($0, 7, 5) + 0; mp = substr($0, 13, 4) + 0
                if (score > last || mp < 0 || mp > R - 1) bad = "order at " $0
                last = score; n++ }
  END { if (n != R) bad = "results of " head; print bad }' "$txt" | grep . && fail "club.txt layout"

# --- tables: per-table files for a merge -------------------------------------
mkdir -p "$work/tables"
"$gen" tables "$work/tables" --boards $boards --tables $tables --scores --seed 7 > /dev/null \
  || fail "krokit-gen tables failed"
expect "table files" "$(ls "$work/tables" | grep -c '^table[0-9][0-9]\.pbn$')" $tables
for file in "$work"/tables/table*.pbn; do
  check_crlf "$file"
  expect "$(basename "$file") boards 1..N in order" \
    "$(grep '^\[Board ' "$file" | cut -d'"' -f2 | tr '\r\n' '  ' | tr -s ' ')" "$(seq -s ' ' 1 $boards) "
  expect "$(basename "$file") [Score" "$(count '^\[Score' "$file")" 0
  expect "$(basename "$file") [Result" "$(count '^\[Result' "$file")" $boards
done
expect "tables scores.sco lines" "$(count '' "$work/tables/scores.sco")" $boards

# --- games: a file to pick games from ----------------------------------------
mkdir -p "$work/games"
"$gen" games "$work/games" --games $boards --seed 7 > /dev/null || fail "krokit-gen games failed"
check_crlf "$work/games/games.pbn"
expect "games.pbn Event lines" "$(count 'Event' "$work/games/games.pbn")" $boards
expect "games.pbn West lines naming Kro" "$(grep 'West' "$work/games/games.pbn" | grep -c 'Kro')" $boards
expect "games.pbn West lines" "$(count 'West' "$work/games/games.pbn")" $boards

# Same seed and size, same bytes; the size option stops at a whole board.
mkdir -p "$work/again"
"$gen" club "$work/again" --boards $boards --players $players --results $results --seed 7 > /dev/null
cmp -s "$pbn" "$work/again/club.pbn" || fail "club.pbn differs for the same seed"
"$gen" club "$work/again" --mb 0.05 --players $players --seed 7 > /dev/null
size=$(($(stat -c %s "$work/again/club.pbn") + $(stat -c %s "$work/again/club.txt")))
[ "$size" -ge 50000 ] && [ "$size" -lt 60000 ] || fail "--mb 0.05 wrote $size bytes"
[ "$(tail -c 5 "$work/again/club.pbn" | od -An -c | tr -d ' ')" = '*\r\n\r\n' ] || fail "--mb cut a game"

# --- the programs on these inputs --------------------------------------------
run() {  # run NAME DIR STDIN ARGS...: runs in DIR, output in $work/NAME.out/.err
  local name=$1 dir=$2 stdin=$3
  shift 3
  # -q: the notes a run may leave are no failure; anything else on stderr is.
  (cd "$dir" && exec "${program[$name]}" -q "$@" < "$stdin" > "$work/$name.out" 2> "$work/$name.err")
  local status=$?
  [ "$status" = 0 ] || fail "$name exited $status: $(head -c 300 "$work/$name.err")"
  [ -s "$work/$name.err" ] && fail "$name wrote on stderr: $(head -c 300 "$work/$name.err")"
  return 0
}

if [ -n "${program[results]:-}" ]; then
  mkdir -p "$work/r" && cp "$pbn" "$txt" "$work/r/"
  run results "$work/r" /dev/null
  expect "results.res game lines" "$(count 'played by' "$work/r/results.res")" $games
  # Scored against the listing: some games earn matchpoints.
  [ "$(grep 'played by' "$work/r/results.res" | awk '$4 + 0 > 0' | wc -l)" -gt 0 ] \
    || fail "results: no game earned matchpoints"
fi

if [ -n "${program[impscore]:-}" ]; then
  mkdir -p "$work/i" && cp "$pbn" "$work/i/"
  run impscore "$work/i" /dev/null club.pbn
  expect "club.imp game lines" "$(count 'played by' "$work/i/club.imp")" $games
  grep -q Warning "$work/impscore.out" && fail "impscore warned: $(cat "$work/impscore.out")"
fi

if [ -n "${program[addscore]:-}" ]; then
  mkdir -p "$work/a" && cp "$work/bare/club.pbn" "$work/bare/scores.sco" "$work/a/"
  run addscore "$work/a" /dev/null club.pbn
  expect "addscore prompts" "$(count 'score brd' "$work/addscore.out")" 0
  [ -e "$work/a/scores.sco" ] && fail "addscore left scores.sco"
  # Its Score lines stand where the generator puts them.
  cmp -s "$work/a/club.pbn" "$pbn" || fail "addscore output differs from club.pbn with Score tags"
fi

if [ -n "${program[mergeboards]:-}" ]; then
  mkdir -p "$work/m" && cp "$work"/tables/table*.pbn "$work/m/"
  run mergeboards "$work/m" /dev/null table01.pbn
  expect "merged boards" "$(grep '^\[Board ' "$work/m/table01.pbn" | cut -d'"' -f2 | tr -d '\r' | uniq -c |
    awk -v M=$tables '$1 != M { bad = 1 } END { print NR, bad + 0 }')" "$boards 0"
  for file in "$work"/tables/table0[2-9].pbn; do
    cmp -s "$file" "$work/m/$(basename "$file")" || fail "mergeboards changed $(basename "$file")"
  done
  expect "files left by mergeboards" "$(ls "$work/m" | tr '\n' ' ')" "$(cd "$work/tables" && ls table*.pbn | tr '\n' ' ')"
fi

if [ -n "${program[extract]:-}" ]; then
  mkdir -p "$work/x/home" "$work/x/coll" "$work/x/run"
  printf '%s\r\n' "$work/x/coll" > "$work/x/home/extract.ini"
  cp "$work/games/games.pbn" "$work/x/run/"
  printf 'g\n3\n5\n0\n' > "$work/x/stdin"
  HOME=$work/x/home KROKIT_DRIVE_C='' run extract "$work/x/run" "$work/x/stdin" games.pbn
  grep -q "there are $boards boards in file games.pbn" "$work/extract.out" || fail "extract count: $(head -c 300 "$work/extract.out")"
  expect "games filed in Good.pbn" "$(count 'Event' "$work/x/coll/Good.pbn")" 2
  expect "renumbered Board tags" "$(grep '^\[Board ' "$work/x/coll/Good.pbn" | tr -d '\r' | tr '\n' ' ')" '[Board "1"] [Board "2"] '
fi

echo "checked generator; programs: ${!program[*]}"
[ "$failures" = 0 ]
