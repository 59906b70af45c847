#!/usr/bin/env bash
# Runs that meet each other or end abruptly: two addscore runs and two extract
# sessions at once in one folder, extract sessions stopped by a signal after
# filing two games, two sessions filing into one collection from two folders,
# and every program under a memory limit. Each run that ends 0 must have written
# its own input's text and nothing else; each that stops must leave its input as
# it was.
#
# usage: safety.sh BIN_DIR [TRIALS]
set -u
bin=$(cd "$1" && pwd)
trials=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

game() {  # event, board, south
  printf '[Event "%s"]\r\n[Board "%s"]\r\n[West "KRO"]\r\n[South "%s"]\r\n[Declarer "S"]\r\n' "$1" "$2" "$3"
  printf '[Contract "4S"]\r\n[Result "10"]\r\n[Play "W"]\r\nHK D3 S5 CA\r\n*\r\n\r\n'
}

# --- Two addscore runs in one current folder (both build "_Kro.pb_" there), each
# on an input of its own folder with its own scores.
addscore_case() {  # dir
  mkdir -p "$1/x" "$1/y"
  for b in $(seq 1 3000); do game "Night x" "$b" Kro; done > "$1/x/a.pbn"
  for b in $(seq 1 3000); do game "Night y" "$b" Kro; done > "$1/y/b.pbn"
  seq 1 3000 | sed 's/$/\r/' > "$1/x/scores.sco"
  seq 5001 8000 | sed 's/$/\r/' > "$1/y/scores.sco"
}
addscore_case "$work/as-original"
cp -R "$work/as-original" "$work/as-expected"
(cd "$work/as-expected" && "$bin/addscore" x/a.pbn && "$bin/addscore" y/b.pbn) < /dev/null > /dev/null 2>&1 ||
  fail "addscore: undisturbed runs failed"
lost=0
for trial in $(seq 1 "$trials"); do
  run="$work/as-run"
  rm -rf "$run"
  cp -R "$work/as-original" "$run"
  (cd "$run" && exec "$bin/addscore" x/a.pbn < /dev/null > /dev/null 2> "$work/as-x.err") &
  first=$!
  (cd "$run" && exec "$bin/addscore" y/b.pbn < /dev/null > /dev/null 2> "$work/as-y.err") &
  second=$!
  wait "$first"; status_x=$?
  wait "$second"; status_y=$?
  bad=0
  for side in "x a.pbn $status_x" "y b.pbn $status_y"; do
    set -- $side
    if [ "$3" = 0 ]; then
      cmp -s "$work/as-expected/$1/$2" "$run/$1/$2" || bad=1
      [ -e "$run/$1/scores.sco" ] && bad=1
    elif [ "$3" = 1 ] && grep -q "another run is using" "$work/as-$1.err"; then
      cmp -s "$work/as-original/$1/$2" "$run/$1/$2" || bad=1
      cmp -s "$work/as-original/$1/scores.sco" "$run/$1/scores.sco" || bad=1
    else
      bad=1
    fi
  done
  [ "$bad" = 0 ] || lost=$((lost + 1))
done
[ "$lost" = 0 ] || fail "addscore: $lost of $trials racing trials lost or mixed a file"
echo "addscore: two runs at once, $lost of $trials trials lost a file"

# --- Two extract sessions in one current folder (both stage games in tmp.tmp),
# each filing into a collection of its own; each waits a moment at the menu.
extract_home() {  # dir event; the collection named from the current folder
  mkdir -p "$1/coll"
  printf '../%s/coll\r\n' "$(basename "$1")" > "$1/extract.ini"
  for b in 1 2 3; do game "$2" "$b" Kro; done > "$1/club.pbn"
}
session() {  # home, then the pause before the numbers
  (printf 'g'; sleep "$2"; printf '1\n3\n0\n') |
    (cd "$work/ex-run/cwd" && HOME="$1" exec "$bin/extract" "$1/club.pbn" > /dev/null 2> "$1.err")
}
mkdir -p "$work/ex-original/cwd"
extract_home "$work/ex-original/alpha" Alpha
extract_home "$work/ex-original/beta" Beta
rm -rf "$work/ex-run"
cp -R "$work/ex-original" "$work/ex-run"
session "$work/ex-run/alpha" 0 && session "$work/ex-run/beta" 0 || fail "extract: undisturbed sessions failed"
rm -rf "$work/ex-expected"
mv "$work/ex-run" "$work/ex-expected"
lost=0
for trial in $(seq 1 "$trials"); do
  rm -rf "$work/ex-run"
  cp -R "$work/ex-original" "$work/ex-run"
  session "$work/ex-run/alpha" 0.2 &
  first=$!
  session "$work/ex-run/beta" 0.2 &
  second=$!
  wait "$first"; status_a=$?
  wait "$second"; status_b=$?
  bad=0
  for side in "alpha $status_a" "beta $status_b"; do
    set -- $side
    if [ "$2" = 0 ]; then
      cmp -s "$work/ex-expected/$1/coll/Good.pbn" "$work/ex-run/$1/coll/Good.pbn" || bad=1
    elif [ "$2" = 1 ] && grep -q "another run is using" "$work/ex-run/$1.err"; then
      [ -z "$(ls -A "$work/ex-run/$1/coll")" ] || bad=1
    else
      bad=1
    fi
  done
  [ -z "$(ls -A "$work/ex-run/cwd")" ] || bad=1
  [ "$bad" = 0 ] || lost=$((lost + 1))
done
[ "$lost" = 0 ] || fail "extract: $lost of $trials racing trials filed the wrong games"
echo "extract: two sessions at once, $lost of $trials trials filed the wrong games"

# --- An extract session stopped by a signal after filing two games keeps them:
# the collection then holds what a session ended by 0 holds, but the closing line.
expected_two="$work/ex-two.pbn"
head -c -2 "$work/ex-expected/alpha/coll/Good.pbn" > "$expected_two"
for signal in INT HUP TERM; do
  rm -rf "$work/ex-run"
  cp -R "$work/ex-original" "$work/ex-run"
  home="$work/ex-run/alpha"
  mkfifo "$work/ex-run/keys"
  (cd "$work/ex-run/cwd" && HOME="$home" exec "$bin/extract" "$home/club.pbn" \
     < "$work/ex-run/keys" > /dev/null 2>&1) &
  pid=$!
  exec 8<> "$work/ex-run/keys"
  printf 'g1\n3\n' >&8
  # Filed once the program asks for the next number.
  for wait in $(seq 1 50); do
    [ "$(grep -c Event "$home/coll/Good.pbn" 2>/dev/null)" = 2 ] && break
    sleep 0.1
  done
  sleep 0.2
  kill -s "$signal" "$pid"
  { wait "$pid"; } 2> /dev/null
  status=$?
  exec 8>&-
  cmp -s "$expected_two" "$home/coll/Good.pbn" || fail "extract: SIG$signal after two games lost filed text"
  # The session ends as the signal ends it, its temporary files erased.
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "extract: SIG$signal ended it with status $status"
  [ -z "$(ls -A "$work/ex-run/cwd")" ] || fail "extract: SIG$signal left $(ls "$work/ex-run/cwd")"
done
echo "extract: stopped by SIGINT, SIGHUP and SIGTERM after two games"

# --- Two sessions from two folders filing into one collection both keep their games.
shared="$work/ex-shared"
rm -rf "$shared"
mkdir -p "$shared/one" "$shared/two" "$shared/coll"
printf '%s\r\n' "$shared/coll" > "$shared/extract.ini"
for b in 1 2 3; do game Alpha "$b" Kro; done > "$shared/alpha.pbn"
for b in 1 2 3; do game Beta "$b" Kro; done > "$shared/beta.pbn"
(printf 'g'; sleep 0.3; printf '1\n3\n'; sleep 0.3; printf '0\n') |
  (cd "$shared/one" && HOME="$shared" exec "$bin/extract" ../alpha.pbn > /dev/null) &
first=$!
(printf 'g'; sleep 0.3; printf '1\n3\n'; sleep 0.3; printf '0\n') |
  (cd "$shared/two" && HOME="$shared" exec "$bin/extract" ../beta.pbn > /dev/null) &
second=$!
wait "$first" && wait "$second" || fail "extract: sessions sharing a collection failed"
for event in Alpha Beta; do
  count=$(grep -c "Event \"$event\"" "$shared/coll/Good.pbn")
  [ "$count" = 2 ] || fail "extract: a shared collection kept $count of 2 games of $event"
done
# Each counts the collection as it stands at its filing: no number comes twice.
numbers=$(grep -a '^\[Board ' "$shared/coll/Good.pbn" | tr -d '\r' | sort | uniq -d)
[ -z "$numbers" ] || fail "extract: two sessions gave a shared collection's games one number: $numbers"
echo "extract: two sessions filing into one collection"

# --- Under a memory limit a program either ends normally or reports the heap
# overflow (code 203), its input intact; it never aborts.
mem="$work/mem"
mkdir -p "$mem"
for b in $(seq 1 60000); do game Memory $((b % 20000 + 1)) Kro; done > "$mem/kro.pbn"
cp "$mem/kro.pbn" "$mem/north.pbn"
printf 'listing\r\n' > "$mem/kro.txt"
# A score for every game: addscore's typed input would end at its second prompt.
seq 1 60000 | sed 's/$/\r/' > "$mem/scores.sco"
printf 'coll\r\n' > "$mem/extract.ini"
mkdir -p "$mem/coll"
runs=0
for limit in 20000 30000 40000 60000; do
  for program in results impscore addscore mergeboards extract; do
    [ -x "$bin/$program" ] || continue
    run="$work/mem-run"
    rm -rf "$run"
    cp -R "$mem" "$run"
    # results takes no operand: it reads the folder.
    operand=(kro.pbn)
    [ "$program" = results ] && operand=()
    (cd "$run" && ulimit -v "$limit" && HOME="$run" exec "$bin/$program" "${operand[@]}" \
       <<< 'g1' > /dev/null 2> "$work/mem.err")
    status=$?
    runs=$((runs + 1))
    case $status in
      0) ;;
      # The scoring programs end with 1 after a note on a report known to be wrong
      # (these games have no score to be known).
      1) case $program in
           results|impscore) grep -q "^$program: note: " "$work/mem.err" ||
             fail "$program under $limit KiB ended with 1: $(head -c 200 "$work/mem.err")" ;;
           *) fail "$program under $limit KiB ended with 1: $(head -c 200 "$work/mem.err")" ;;
         esac ;;
      203) grep -q "^Runtime error 203 at $program: out of memory\.$" "$work/mem.err" ||
             fail "$program under $limit KiB: $(head -c 200 "$work/mem.err")" ;;
      *) fail "$program under $limit KiB ended with $status: $(head -c 200 "$work/mem.err")" ;;
    esac
    if [ "$status" != 0 ]; then
      cmp -s "$mem/kro.pbn" "$run/kro.pbn" || fail "$program under $limit KiB changed its input"
    fi
  done
done
echo "memory limits: $runs runs"

[ "$failures" = 0 ] && echo "all safety checks passed"
exit $((failures > 0))
