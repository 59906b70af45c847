#!/usr/bin/env bash
# extract stopped at every file operation (SIGKILL through the preloaded kill_at
# library) and on a full disk (ulimit -f): the collection then holds whole filings
# only, each comment with its game, and a run that reports the full disk leaves
# no temporary file. Also: a FIFO as the input or as a collection is refused,
# never waited on, and a collection that cannot be opened is never emptied.
#
# usage: extract.sh BIN_DIR KILL_AT_LIBRARY
set -u
bin=$(cd "$1" && pwd)
kill_lib=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

game() {  # board
  printf '[Event "Fault night"]\r\n[Board "%s"]\r\n[West "KRO"]\r\n[Play "W"]\r\nHK D3 S5 CA\r\n*\r\n\r\n' "$1"
}

# A collection of some size already, and a session filing game 2, then game 3
# after a comment, then 0.
original="$work/original"
mkdir -p "$original/coll"
printf 'coll\r\n' > "$original/extract.ini"
for b in 1 2 3; do game "$b"; done > "$original/night.pbn"
for b in $(seq 1 3000); do game "$b"; done > "$original/coll/Good.pbn"
keys='g2\n103\nthe squeeze\neoc\n0\n'

run_session() {  # run_dir
  (cd "$1" && printf "$keys" | HOME="$1" exec "$bin/extract" night.pbn > /dev/null 2>&1)
}

# The collection after each filing of an undisturbed session: every state a
# stopped session may leave.
stages="$work/stages"
mkdir -p "$stages"
cp "$original/coll/Good.pbn" "$stages/0"
{ cat "$stages/0"; game 3001; } > "$stages/1"
{ cat "$stages/1"; printf '%% the squeeze\r\n\r\n'; game 3002; } > "$stages/2"
{ cat "$stages/2"; printf '\r\n'; } > "$stages/3"
rm -rf "$work/run" && cp -R "$original" "$work/run"
run_session "$work/run" || fail "undisturbed session failed"
cmp -s "$stages/3" "$work/run/coll/Good.pbn" || fail "undisturbed session filed other text"

whole_filings() {  # collection: 0 when it is one of the stages
  for stage in 0 1 2 3; do cmp -s "$stages/$stage" "$1" && return 0; done
  return 1
}

rm -rf "$work/run" && cp -R "$original" "$work/run"
(cd "$work/run" && printf "$keys" | HOME="$work/run" KROKIT_COUNT_FILE="$work/count" \
   LD_PRELOAD="$kill_lib" exec "$bin/extract" night.pbn > /dev/null 2>&1)
total=$(cat "$work/count")
kills=0
for at in $(seq 1 "$total"); do
  rm -rf "$work/run" && cp -R "$original" "$work/run"
  (cd "$work/run" && printf "$keys" | HOME="$work/run" KROKIT_KILL_AT=$at \
     LD_PRELOAD="$kill_lib" exec "$bin/extract" night.pbn > /dev/null 2>&1) 2> /dev/null
  status=$?
  [ "$status" = 137 ] && kills=$((kills + 1))
  whole_filings "$work/run/coll/Good.pbn" || fail "killed at call $at of $total: a filing cut in part"
done
echo "extract: killed at $kills of $total points"

# The disk fills up inside each filing: the collection is padded to end PAD
# bytes before a KiB boundary, where the file size limit then lies.
limits=0
for pad in 1 30 100 160; do
  rm -rf "$work/run" && cp -R "$original" "$work/run"
  size=$(stat -c %s "$stages/0")
  blocks=$(( size / 1024 + 1 ))
  filler=$(( blocks * 1024 - pad - size - 4 ))
  { cat "$stages/0"; printf '%% %*s\r\n' "$filler" ''; } > "$work/run/coll/Good.pbn"
  cp "$work/run/coll/Good.pbn" "$work/padded"
  (ulimit -f "$blocks"; run_session "$work/run")
  status=$?
  limits=$((limits + 1))
  after=$(( $(stat -c %s "$work/run/coll/Good.pbn") - $(stat -c %s "$work/padded") ))
  filed=$(tail -c "+$(( $(stat -c %s "$work/padded") + 1 ))" "$work/run/coll/Good.pbn")
  whole=0
  for stage in 0 1 2 3; do
    [ "$filed" = "$(tail -c "+$(( size + 1 ))" "$stages/$stage")" ] && whole=1
  done
  [ "$whole" = 1 ] || fail "full disk $pad bytes after the collection: a filing cut in part ($after bytes)"
  case $status in
    0) ;;
    101) for temporary in tmp.tmp tmp2.tmp; do
           [ -e "$work/run/$temporary" ] && fail "full disk $pad bytes after the collection left $temporary"
         done ;;
    *) fail "full disk $pad bytes after the collection gave status $status, not 101" ;;
  esac
done
echo "extract: full disk inside each filing, $limits sizes"

# A FIFO is never opened to be written or read: the run stops with code 5 at once.
for fifo in night.pbn coll/Good.pbn coll/Bad.pbn; do
  rm -rf "$work/run" && cp -R "$original" "$work/run"
  rm -f "$work/run/$fifo" && mkfifo "$work/run/$fifo"
  (cd "$work/run" && printf 'g1\n0\n' | HOME="$work/run" exec timeout 10 "$bin/extract" night.pbn \
     > /dev/null 2> "$work/fifo.err")
  status=$?
  [ "$status" = 5 ] || fail "a FIFO as $fifo: status $status, not 5 ($(head -c 200 "$work/fifo.err"))"
  [ -e "$work/run/tmp.tmp" ] && fail "a FIFO as $fifo: tmp.tmp left"
done
echo "extract: FIFOs refused"

# A collection that cannot be opened read-write (mode 0200, for a user other than
# root, who may open anything) stops the run before anything is touched: it is
# never emptied, and no other collection is made.
if [ "$(id -u)" = 0 ] && command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; then
  chmod 711 "$work"
  rm -rf "$work/run" && cp -R "$original" "$work/run"
  chmod 0200 "$work/run/coll/Good.pbn"
  chown -R nobody "$work/run"
  (cd "$work/run" && printf 'b1\n0\n' | HOME="$work/run" exec setpriv --reuid=nobody --regid=nogroup \
     --clear-groups "$bin/extract" night.pbn > /dev/null 2> "$work/unreadable.err")
  status=$?
  chmod 0600 "$work/run/coll/Good.pbn"
  [ "$status" = 5 ] || fail "a collection of mode 0200: status $status, not 5"
  cmp -s "$stages/0" "$work/run/coll/Good.pbn" || fail "a collection of mode 0200 was changed"
  [ "$(ls "$work/run/coll")" = Good.pbn ] || fail "a collection of mode 0200: others made: $(ls "$work/run/coll")"
  [ -e "$work/run/tmp.tmp" ] && fail "a collection of mode 0200: tmp.tmp left"
  echo "extract: a collection of mode 0200 tried"
else
  echo "extract: the collection of mode 0200 is not tried (needs root and setpriv)"
fi

[ "$failures" = 0 ] && echo "all extract fault checks passed"
exit $((failures > 0))
