#!/usr/bin/env bash
# Fails when an include crosses the layers the wrong way, or when a platform
# reaches past the half of the toolkit that translates to it:
#   core/     includes nothing of toolkit/ or ui/;
#   toolkit/  includes nothing of core/ or ui/;
#   Qt (and xcb, the X library under Qt's X11 plugin) only in toolkit/qt/ and
#     in the Qt half of the window tests (tests/ui/qt/);
#   windows.h (in any case, after any folder) only in toolkit/win32/, the
#     core's Win32 file (core/*Win32.cpp) and the tests of the Win32 files
#     (tests/**/*Win32*.cpp, tests/*/win32/, tests/win32/);
#   the shared window tests (tests/ui/ outside its qt/ and win32/) include no
#     POSIX system header either, so that they build for both halves;
#   the null half (toolkit/null/) and the toolkit's tests on it
#     (tests/toolkit/) include neither Qt nor windows.h, whatever their file
#     names, nor anything of the Qt or the Win32 half: they run the same
#     everywhere, with no display;
#   the toolkit's neutral part, the null half, ui/, the shared window tests
#     and the toolkit's tests test no platform in #if lines: CMake picks a
#     half, the code does not.
# An include counts as a layer's when it names the layer's folder
# ("ui/Unit1.h", "../ui/Unit1.h") or, written as a bare name, a file that
# only that layer has ("Unit1.h").
#
#   tools/check-layers.sh [source root]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

status=0
fail() {
  echo "$1" >&2
  status=1
}

# The include targets of a file, one a line: FILE<TAB>TARGET<TAB>LINE
includes() {
  local line target
  while IFS= read -r line; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/' <<<"$line")
    printf '%s\t%s\t%s\n' "$1" "$target" "$line"
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$1" || true)
}

# The sources below the given folders, leaving out those below any folder
# given after --except.
sources() {
  local in=() out=() arg mode=in
  for arg in "$@"; do
    if [ "$arg" = --except ]; then mode=out; elif [ $mode = in ]; then in+=("$arg"); else out+=("$arg"); fi
  done
  local file skip o
  for file in $(find "${in[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort); do
    skip=no
    for o in "${out[@]+"${out[@]}"}"; do
      [[ $file == "$o"/* ]] && skip=yes
    done
    [ $skip = no ] && echo "$file"
  done
}

is_qt() { [[ $1 =~ ^Q[A-Za-z0-9_]*(/|$) || $1 =~ ^(xcb|X11)/ ]]; }
is_windows_h() { [[ ${1,,} =~ (^|/)windows\.h$ ]]; }

# check_layer LAYER FORBIDDEN-LAYER...
check_layer() {
  local layer=$1; shift
  local file target line base other
  while IFS=$'\t' read -r file target line; do
    base=${target##*/}
    for other in "$@"; do
      if [[ $target =~ (^|/)$other/ ]] \
         || { [[ $target != */* ]] && [ -e "$other/$base" ] && [ ! -e "$layer/$base" ]; }; then
        fail "$file: includes $other/: $line"
      fi
    done
  done < <(for f in $(sources "$layer"); do includes "$f"; done)
}

check_layer core toolkit ui
check_layer toolkit core ui

while IFS=$'\t' read -r file target line; do
  is_qt "$target" && fail "$file: includes Qt outside toolkit/qt/: $line"
done < <(for f in $(sources core toolkit ui tests --except toolkit/qt tests/ui/qt toolkit/null tests/toolkit); do includes "$f"; done)

while IFS=$'\t' read -r file target line; do
  [[ $target =~ ^(unistd|fcntl|dirent|pthread|dlfcn)\.h$ || $target =~ ^(sys|netinet|arpa)/ ]] &&
    fail "$file: a shared window test includes a POSIX header: $line"
done < <(for f in $(sources tests/ui --except tests/ui/qt tests/ui/win32); do includes "$f"; done)

while IFS=$'\t' read -r file target line; do
  if is_qt "$target" || is_windows_h "$target"; then
    fail "$file: the null half and its tests include no platform: $line"
  elif [[ $target =~ (^|/)(qt|win32)/ ]] ||
       { [[ $target != */* ]] && [ ! -e "$(dirname "$file")/$target" ] &&
         { [ -e "toolkit/qt/$target" ] || [ -e "toolkit/win32/$target" ]; }; }; then
    fail "$file: the null half and its tests include nothing of another half: $line"
  fi
done < <(for f in $(sources toolkit/null tests/toolkit); do includes "$f"; done)

while IFS=$'\t' read -r file target line; do
  if is_windows_h "$target" && ! [[ $file == toolkit/win32/* || $file == core/*Win32.cpp || $file == tests/*Win32*.cpp ||
                                   $file == tests/*/win32/* || $file == tests/win32/* ]]; then
    fail "$file: includes windows.h outside toolkit/win32/, the core's Win32 file and the Win32 tests: $line"
  fi
done < <(for f in $(sources core toolkit ui tests --except toolkit/null tests/toolkit); do includes "$f"; done)

for f in $(sources toolkit ui tests/ui tests/toolkit --except toolkit/qt toolkit/win32 tests/ui/qt tests/ui/win32); do
  while IFS= read -r line; do
    fail "$f: tests the platform: $line"
  done < <(grep -E '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|Q_OS_|__MINGW)' "$f" || true)
done

[ "$status" -eq 0 ] && echo "layers: core includes no toolkit or ui, toolkit no core or ui; Qt only in toolkit/qt/ (and tests/ui/qt/), windows.h only in the Win32 files; neither in toolkit/null/ nor tests/toolkit/; no platform tests in neutral code"
exit "$status"
