#!/usr/bin/env bash
# `make install`: installs a build under PREFIX (staged under DESTDIR when it is set)
# and adds every file it wrote, with its SHA-256, to the ledger, so that
# `make uninstall` can later remove exactly those files, where they were put, for
# every install made from this tree.
#
# usage: install.sh CMAKE BUILD_DIR PREFIX DESTDIR LEDGER
set -euo pipefail
cmake=$1
build=$2
prefix=$3
destdir=$4
ledger=$5

# A relative DESTDIR is taken from the folder make runs in, as cmake takes it.
case $destdir in
  '' | /*) ;;
  *) destdir=$PWD/$destdir ;;
esac

# cmake installs into a private stage first: what lands there is what the install
# writes, whatever cmake's own manifest (which leaves DESTDIR out) says.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" >/dev/null

touch "$ledger"
(cd "$stage" && find . -type f -print0 | sort -z) |
  while IFS= read -r -d '' file; do
    file=${file#.}
    target=$destdir$file
    mkdir -p -- "$(dirname -- "$target")"
    # Copied beside the target and renamed over it: a running program keeps its old file.
    cp -p -- "$stage$file" "$target.krokit-new"
    mv -f -- "$target.krokit-new" "$target"
    echo "-- Installing: $target"
    sum=$(sha256sum -- "$target" | cut -d' ' -f1)
    # One line per path, the last install's: "SUM  PATH" as sha256sum writes it.
    TARGET=$target awk 'substr($0, 67) != ENVIRON["TARGET"]' "$ledger" > "$ledger.new"
    printf '%s  %s\n' "$sum" "$target" >> "$ledger.new"
    mv -f "$ledger.new" "$ledger"
  done
