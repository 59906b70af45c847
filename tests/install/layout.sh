#!/usr/bin/env bash
# `cmake --install` of a build, staged under DESTDIR, lays out exactly the built
# programs and the front command krokit in PREFIX/bin and their man pages in
# PREFIX/share/man/man1, for each prefix and component; and an installed program
# runs, by its name and through krokit.
#
# usage: layout.sh CMAKE BUILD_DIR [PROGRAM...]
set -u
cmake=$1
build=$2
shift 2
programs=("$@")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
status=0

# One row per case: prefix, component ("" for all), what it installs.
cases=(
  "/usr||bin man"
  "/usr/local||bin man"
  "/opt/krokit||bin man"
  "/usr|programs|bin"
  "/usr|manpages|man"
)
for row in "${cases[@]}"; do
  IFS='|' read -r prefix component parts <<<"$row"
  root="$stage/root"
  rm -rf "$root"
  args=(--install "$build" --prefix "$prefix")
  [ -n "$component" ] && args+=(--component "$component")
  if ! DESTDIR="$root" "$cmake" "${args[@]}" >"$stage/log" 2>&1; then
    echo "FAIL: cmake ${args[*]}:"; cat "$stage/log"; status=1; continue
  fi

  expected=()
  [[ $parts == *bin* ]] && expected+=("$prefix/bin/krokit")
  [[ $parts == *man* ]] && expected+=("$prefix/share/man/man1/krokit.1")
  for program in "${programs[@]}"; do
    [[ $parts == *bin* ]] && expected+=("$prefix/bin/$program")
    [[ $parts == *man* ]] && expected+=("$prefix/share/man/man1/$program.1")
  done
  want=$(printf '%s\n' "${expected[@]}" | sed '/^$/d' | sort)
  got=$( (cd "$root" 2>/dev/null && find . -type f -o -type l) | sed 's/^\.//' | sort)
  if [ "$want" != "$got" ]; then
    echo "FAIL: prefix $prefix, component '${component:-all}':"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | sed 's/^/  /'
    status=1
    continue
  fi
  for program in "${programs[@]}"; do
    if [[ $parts == *bin* ]]; then
      binary="$root$prefix/bin/$program"
      [ -x "$binary" ] || { echo "FAIL: $binary not executable"; status=1; }
      "$binary" --version >/dev/null ||
        { echo "FAIL: installed $program --version fails"; status=1; }
      # The front command finds the programs beside it, wherever the prefix is.
      [ "$("$root$prefix/bin/krokit" "$program" --version)" = "$("$binary" --version)" ] ||
        { echo "FAIL: krokit $program --version"; status=1; }
    fi
  done
done
[ $status -eq 0 ] && echo "installed ${#programs[@]} program(s): ${programs[*]:-none}"
exit $status
