#!/usr/bin/env bash
# The Debian package: no program under a name another package installs, nothing
# lintian calls an error or a warning and, when run as root, an install with dpkg
# after which a program runs from PATH and its manual page shows, then removal.
#
# usage: package.sh KROKIT.deb
set -u
deb=$(readlink -f "$1")
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package $1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian's `extract` package owns /usr/bin/extract: only the front command is in bin/.
dpkg-deb -c "$deb" | awk '{print $NF}' > "$work/contents" || fail "dpkg-deb -c"
in_bin=$(grep '^\./usr/bin/.' "$work/contents" | sed 's|^\./||')
[ "$in_bin" = "usr/bin/krokit" ] || fail "usr/bin holds: $in_bin"
# The programs as the build that made the package lists them.
programs=$(cat "$(dirname "$deb")/programs.txt") || fail "no programs.txt beside $1"
for program in $programs; do
  grep -qx "\./usr/libexec/krokit/$program" "$work/contents" ||
    fail "no usr/libexec/krokit/$program"
done
echo "layout: usr/bin/krokit, the programs in usr/libexec/krokit"
for file in usr/share/doc/krokit/README.md usr/share/doc/krokit/examples/club/friday.pbn \
            usr/share/bash-completion/completions/krokit; do
  grep -qx "\./$file" "$work/contents" || fail "no $file"
done
# Every page a page names under SEE ALSO is in the package.
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree" || fail "dpkg-deb -x"
for page in "$work"/tree/usr/share/man/man1/*.1.gz; do
  for named in $(gzip -dc "$page" | sed -n 's/^\.BR \([a-z\\-]*\) (1).*/\1/p' | sed 's/\\-/-/g'); do
    [ -f "$work/tree/usr/share/man/man1/$named.1.gz" ] ||
      fail "$(basename "$page") names $named(1), which the package lacks"
  done
done
echo "README, examples and completion in place; every page named under SEE ALSO is there"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1 |
    grep -v '^running with root privileges' | tee "$work/lintian"
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors or warnings"
  echo "lintian: no error or warning"
else
  echo "lintian missing: the package is not checked against it"
fi

if [ "$(id -u)" != 0 ]; then
  echo "not root: the package is not installed"
  exit 0
fi
if dpkg -s krokit >/dev/null 2>&1; then
  echo "krokit is installed already: the package is not installed over it"
  exit 0
fi
dpkg -i "$deb" > "$work/dpkg" 2>&1 || { cat "$work/dpkg"; fail "dpkg -i"; }
trap 'dpkg -r krokit >/dev/null 2>&1; rm -rf "$work"' EXIT
status=0
check() { "$@" || { echo "FAIL: $*"; status=1; }; }

cp "$examples/imp/evening.pbn" "$work/"
check sh -c "cd '$work' && krokit impscore evening.pbn >/dev/null && test -s evening.imp"
check sh -c "PATH=\"\$(krokit --dir):\$PATH\" && cd '$work' && impscore --version | grep -q '^impscore (krokit) '"
if command -v man >/dev/null; then
  check sh -c "man -P cat krokit 2>/dev/null | grep -q 'krokit PROGRAM'"
  check sh -c "man -P cat krokit-impscore 2>/dev/null | grep -q 'cross-IMPs'"
else
  echo "man missing: the manual pages are not shown"
fi
dpkg -r krokit > "$work/dpkg" 2>&1 || { cat "$work/dpkg"; fail "dpkg -r"; }
check test ! -e /usr/bin/krokit
check test ! -e /usr/libexec/krokit
[ $status -eq 0 ] && echo "installed with dpkg, ran impscore from PATH, showed its manual page, removed"
exit $status
