#!/usr/bin/env bash
# `make uninstall`: removes every file that the installs from this tree wrote (the
# ledger of install.sh), where they were written, DESTDIR included. A file that is
# no longer the one installed (replaced or changed since, or never there) is left
# as it is, with a line that says so; its entry goes, since it is not ours.
#
# usage: uninstall.sh LEDGER
set -uo pipefail
ledger=$1
if [ ! -s "$ledger" ]; then
  echo "nothing installed from this tree (no $ledger)"
  exit 1
fi
status=0
kept=$(mktemp)
trap 'rm -f "$kept"' EXIT
while IFS= read -r line; do
  sum=${line:0:64}
  target=${line:66}
  if [ ! -e "$target" ] && [ ! -L "$target" ]; then
    echo "-- Already gone: $target"
  elif [ -f "$target" ] && [ ! -L "$target" ] &&
       [ "$(sha256sum -- "$target" | cut -d' ' -f1)" = "$sum" ]; then
    if rm -f -- "$target"; then
      echo "-- Removed: $target"
    else
      printf '%s\n' "$line" >> "$kept"
      status=1
    fi
  else
    echo "-- Left as it is (not the file this tree installed): $target"
  fi
done < "$ledger"
# Entries whose removal failed stay, for another try.
if [ -s "$kept" ]; then cp "$kept" "$ledger"; else rm -f "$ledger"; fi
exit $status
