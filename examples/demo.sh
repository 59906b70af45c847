#!/usr/bin/env bash
# Runs the kit on a copy of the made-up club session of examples/ and prints what
# the programs wrote. Everything happens in a fresh temporary directory; the
# checkout is never written to.
#
# usage: examples/demo.sh [BIN_DIR]    (default: build/bin of the checkout)
set -eu
examples=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$examples/../build/bin}" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

section() { printf '\n======== %s ========\n\n' "$1"; }

# ---- results: two club evenings scored in matchpoints against their listings ----
section "results in a copy of examples/club"
cp -R "$examples/club" "$work/club"
(cd "$work/club" && "$bin/results")
section "results.res"
tr -d '\r' < "$work/club/results.res"
