#!/usr/bin/env bash
# The Windows zip as a Windows user meets it: the programs, each with its manual
# as Windows text and a version resource, README.txt, LICENSE.txt and the
# examples; no text that speaks of POSIX paths or commands; every program run
# from the unpacked folder under Wine, in a copy of the examples, as README.txt
# shows it; and a session waiting at extract's menu holding its folder against
# another program of the kit.
#
# usage: zip_check.sh ZIP WINE_SH PROGRAM...
set -u
zip=$(readlink -f "$1")
wine=$(readlink -f "$2")
shift 2
programs=("$@")
fail() { echo "FAIL: $*"; status=1; }
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
python3 -m zipfile -e "$zip" . || { echo "FAIL: cannot unpack $zip"; exit 1; }
dir=$(ls)
kit="$work/$dir"

for file in README.txt LICENSE.txt examples; do
  [ -e "$kit/$file" ] || fail "no $file"
done
for program in "${programs[@]}"; do
  [ -f "$kit/$program.exe" ] || fail "no $program.exe"
  [ -s "$kit/$program.txt" ] || fail "no $program.txt"
  # The version resource's strings are UTF-16.
  python3 - "$kit/$program.exe" "$program" <<'PY' || fail "$program.exe: no version resource"
import sys
data = open(sys.argv[1], 'rb').read()
def value(key):
    at = data.find((key + '\0').encode('utf-16le'))
    if at < 0:
        return None
    rest = data[at + 2 * len(key) + 2:]
    rest = rest[len(rest) - len(rest.lstrip(b'\0')):]
    rest = rest[rest.find(b'\0') + 1:] if rest[:2] == b'\0\0' else rest
    return rest.decode('utf-16le', 'replace').split('\0')[0]
for key, want in (('ProductName', 'krokit'), ('OriginalFilename', sys.argv[2] + '.exe')):
    got = value(key)
    if got != want:
        sys.exit('%s: %r' % (key, got))
if not value('FileDescription') or not value('ProductVersion'):
    sys.exit('no description or version')
PY
done

# Windows text: CR LF lines, and no POSIX path or command.
for text in "$kit"/*.txt; do
  if grep -qv $'\r$' "$text"; then fail "$(basename "$text"): a line without CR LF"; fi
  hits=$(tr -d '\r' < "$text" | grep -nE '/home/|/usr/|/tmp/|/srv/|/etc/|\$HOME|~/|\bsudo\b|apt-get|\bmake\b|^ *\$ |\bls\b|\bless [a-z]+\.[a-z]|\bprintf\b|\bexport\b|write bit|POSIX|Linux|\([1-8]\)')
  [ -z "$hits" ] || fail "$(basename "$text") speaks of POSIX:
$hits"
done

# Run as README.txt does, in a copy of the examples.
try="$work/try"
cp -R "$kit/examples" "$try"
run() {  # run DIR PROGRAM ARGUMENT...: the exit status, output in $work/out
  local in=$1; shift
  (cd "$in" && "$wine" "$kit/$1.exe" "${@:2}" < "${stdin:-/dev/null}" > "$work/out" 2>&1)
}
has() { [ -s "$1" ] || fail "$2: no $(basename "$1")"; }
for program in "${programs[@]}"; do
  run "$try" "$program" --version || fail "$program --version"
  grep -q "^$program (krokit) " "$work/out" || fail "$program --version: $(head -1 "$work/out")"
  run "$try" "$program" '/?' || fail "$program /?"
  grep -q "^usage: $program" "$work/out" || fail "$program /? shows no usage"
done
[ "$(ls "$try")" = "$(ls "$kit/examples")" ] || fail "/? or --version wrote files: $(ls "$try")"
run "$try/club" results --html || fail "results: $(cat "$work/out")"
has "$try/club/results.res" results
has "$try/club/results.html" results
run "$try/imp" impscore evening.pbn || fail "impscore: $(cat "$work/out")"
has "$try/imp/evening.imp" impscore
run "$try/tables" mergeboards kro.pbn || fail "mergeboards: $(cat "$work/out")"
run "$try/tables" addscore kro.pbn || fail "addscore: $(cat "$work/out")"
[ "$(tr -d '\r' < "$try/tables/kro.pbn" | grep -c '^\[Score ')" = 9 ] || fail "addscore: not nine Score lines"
[ ! -e "$try/tables/scores.sco" ] || fail "addscore kept scores.sco"
mkdir "$try/robot/coll"
printf 'g\r\n102\r\nthe squeeze came off\r\neoc\r\n1\r\n0\r\n' > "$work/keys"
stdin="$work/keys" KROKIT_DRIVE_C='Z:'"$(printf '%s' "$try/robot" | tr / '\\')" run "$try/robot" extract thursday.pbn ||
  fail "extract: $(cat "$work/out")"
grep -q 'the squeeze came off' "$try/robot/coll/Good.pbn" 2>/dev/null || fail "extract filed no comment into coll\\Good.pbn"
# Two Windows processes of the kit meet: a session waiting at extract's menu holds
# its folder, and addscore started there stops at once, touching nothing.
mkfifo "$work/menu.keys"
drive_c='Z:'"$(printf '%s' "$try/robot" | tr / '\\')"
(cd "$try/robot" && KROKIT_DRIVE_C=$drive_c "$wine" "$kit/extract.exe" thursday.pbn \
   < "$work/menu.keys" > "$work/waiting" 2>&1) &
waiting=$!
exec 8> "$work/menu.keys"
for _ in $(seq 1 200); do
  grep -q 'insert into Mail.pbn' "$work/waiting" && break
  sleep 0.05
done
cp "$try/robot/thursday.pbn" "$work/before.pbn"
run "$try/robot" addscore thursday.pbn
got=$?
[ "$got" = 1 ] || fail "addscore beside a waiting extract: status $got, $(cat "$work/out")"
grep -q 'another run is using' "$work/out" ||
  fail "addscore beside a waiting extract: $(cat "$work/out")"
cmp -s "$work/before.pbn" "$try/robot/thursday.pbn" || fail "addscore beside a waiting extract changed its input"
printf 'm\r\n0\r\n' >&8
exec 8>&-
wait "$waiting" || fail "the waiting extract ended with $?: $(cat "$work/waiting")"

[ $status -eq 0 ] && echo "zip: ${#programs[@]} programs with their manuals and version resources, README.txt, LICENSE.txt, examples; each ran under Wine"
exit $status
