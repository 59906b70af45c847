#!/usr/bin/env bash
# `make install` and `make uninstall` (packaging/install.sh, uninstall.sh) on one
# ledger: the uninstall removes the files of every install made, where they were
# written (DESTDIR included, also a relative one), and never a file at the same
# path that the install did not write or that changed since.
#
# usage: uninstall.sh CMAKE BUILD_DIR SOURCE_DIR
set -u
cmake=$1
build=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
ledger=$work/installed.txt
install() { "$source/packaging/install.sh" "$cmake" "$build" "$@" "$ledger" > "$work/log" 2>&1 ||
              { fail "install $*"; cat "$work/log"; }; }
files_under() { (cd "$1" 2>/dev/null && find . -type f | sort); }

live=$work/live
# Staged, then a second install elsewhere, then a relative DESTDIR.
install "$live" "$work/stage"
install /opt/kit "$work/other"
(cd "$work" && "$source/packaging/install.sh" "$cmake" "$build" /usr "rel" "$ledger" > /dev/null) ||
  fail "install with a relative DESTDIR"
[ -x "$work/stage$live/bin/krokit" ] || fail "staged install wrote no $work/stage$live/bin/krokit"
[ -e "$live" ] && fail "a staged install wrote into the live tree"
[ -f "$work/rel/usr/bin/krokit" ] || fail "relative DESTDIR not taken from the folder of the run"

# A live file the install never wrote, and a staged file changed since the install.
mkdir -p "$live/bin"
echo "another package's program" > "$live/bin/extract"
echo "edited" > "$work/other/opt/kit/share/man/man1/krokit.1"

"$source/packaging/uninstall.sh" "$ledger" > "$work/log" 2>&1 || { fail "uninstall"; cat "$work/log"; }
[ "$(cat "$live/bin/extract")" = "another package's program" ] || fail "the live bin/extract was removed"
[ -z "$(files_under "$work/stage")" ] || fail "staged files left: $(files_under "$work/stage")"
[ -z "$(files_under "$work/rel")" ] || fail "files of the relative DESTDIR left: $(files_under "$work/rel")"
[ "$(files_under "$work/other")" = "./opt/kit/share/man/man1/krokit.1" ] ||
  fail "second install: left $(files_under "$work/other"), expected only the edited page"
[ -e "$ledger" ] && fail "the ledger stays after a complete uninstall"
"$source/packaging/uninstall.sh" "$ledger" > /dev/null 2>&1 && fail "a second uninstall reports success"

[ $status -eq 0 ] && echo "uninstall removed what every install wrote, and nothing else"
exit $status
