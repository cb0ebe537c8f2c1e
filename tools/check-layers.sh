#!/usr/bin/env bash
# Fails when an include crosses the layers the wrong way: core/ includes
# nothing of Qt, toolkit/ or ui/; toolkit/ includes nothing of core/ or ui/;
# windows.h is included only by toolkit/win32/ and the core's Win32 files
# (core/*Win32.cpp).
# An include counts as a layer's when it names the layer's folder
# ("ui/Unit1.h", "../ui/Unit1.h") or, written as a bare name, a file that
# only that layer has ("Unit1.h").
#
#   tools/check-layers.sh [source root]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

status=0
# check LAYER FORBIDDEN-LAYER... [--qt]
check() {
  local layer=$1; shift
  local qt=no forbidden=() f
  for f in "$@"; do
    if [ "$f" = --qt ]; then qt=yes; else forbidden+=("$f"); fi
  done
  local file line target base other
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/' <<<"$line")
      if [ "$qt" = yes ] && [[ $target =~ ^Q[A-Za-z]*(/|$) ]]; then
        echo "$file: includes Qt: $line" >&2; status=1
      fi
      for other in "${forbidden[@]}"; do
        base=${target##*/}
        if [[ $target =~ (^|/)$other/ ]] \
           || { [[ $target != */* ]] && [ -e "$other/$base" ] && [ ! -e "$layer/$base" ]; }; then
          echo "$file: includes $other/: $line" >&2; status=1
        fi
      done
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
}

check core toolkit ui --qt
check toolkit core ui

# windows.h, in any case of its letters, with or without a folder before it.
while IFS= read -r -d '' file; do
  case $file in
    toolkit/win32/* | core/*Win32.cpp) continue ;;
  esac
  while IFS= read -r line; do
    echo "$file: includes windows.h: $line" >&2; status=1
  done < <(grep -iE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*/)?windows\.h[>"]' "$file" || true)
done < <(find core toolkit ui -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)

[ "$status" -eq 0 ] && echo "layers: core includes no Qt, toolkit or ui; toolkit includes no core or ui; windows.h only in toolkit/win32/ and core/*Win32.cpp"
exit "$status"
