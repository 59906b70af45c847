#!/usr/bin/env bash
# `cmake --install` of a build, staged under DESTDIR, lays out exactly the built
# programs and the front command krokit in PREFIX/bin, their man pages in
# PREFIX/share/man/man1 and their bash completion, for each prefix and component;
# an installed program runs, by its name and through krokit; every page that a
# page's SEE ALSO names is installed; and the completion completes.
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
  completions="$prefix/share/bash-completion/completions"
  [[ $parts == *bin* ]] && expected+=("$prefix/bin/krokit" "$completions/krokit")
  [[ $parts == *man* ]] && expected+=("$prefix/share/man/man1/krokit.1")
  for program in "${programs[@]}"; do
    [[ $parts == *bin* ]] && expected+=("$prefix/bin/$program" "$completions/$program")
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
  if [[ $parts == *man* ]]; then
    for page in "$root$prefix"/share/man/man1/*.1; do
      for named in $(sed -n 's/^\.BR \([a-z\\-]*\) (1).*/\1/p' "$page" | sed 's/\\-/-/g'); do
        [ -f "$root$prefix/share/man/man1/$named.1" ] ||
          { echo "FAIL: $(basename "$page") names $named(1), which is not installed"; status=1; }
      done
    done
  fi
  if [[ $parts == *bin* ]]; then
    # The front command's version as the programs give theirs.
    "$root$prefix/bin/krokit" --version | grep -q '^There is NO WARRANTY' ||
      { echo "FAIL: krokit --version states no warranty"; status=1; }
  fi
  if [[ $parts == *bin* ]] && [ "$prefix" = /usr ] && [ ${#programs[@]} -gt 0 ]; then
    PATH="$root$prefix/bin:$PATH" "$(dirname "$0")/completion.sh" \
      "$root$completions/krokit" "${programs[@]}" || status=1
  fi
done
[ $status -eq 0 ] && echo "installed ${#programs[@]} program(s): ${programs[*]:-none}"
exit $status
