#!/usr/bin/env bash
# The set-up the README promises, without installing anything: ./run.sh on a
# machine without a display says so in one line, with status 1, before it
# installs or builds anything; with a display it installs the program's
# packages and none of the tests'; the tests' set-up installs everything; and
# test.sh's locale is a UTF-8 one whatever the caller's is. apt-get, sudo,
# dpkg-query and cmake are stand-ins first on PATH that record their calls;
# dpkg-query finds nothing installed, apt-get fails, so nothing goes further.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get sudo dpkg-query cmake; do
  {
    echo '#!/bin/sh'
    echo "echo \"$tool \$*\" >>\"$work/calls\""
    case $tool in
      sudo) echo 'exec "$@"' ;;
      apt-get) echo '[ "$1" = update ] || exit 100' ;;
      *) echo 'exit 1' ;;
    esac
  } >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

failures=0
fail() { echo "setup: FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "setup: ok: $*"; }

# Runs a command in an environment of only HOME, PATH (the stand-ins first)
# and the assignments given before it; sets status, out, err and calls.
run() {
  local assignments=()
  while [[ $1 == *=* ]]; do assignments+=("$1"); shift; done
  : >"$work/calls"
  set +e
  env -i HOME="$work" PATH="$work/bin:/usr/bin:/bin" "${assignments[@]}" "$@" >"$work/out" 2>"$work/err"
  status=$?
  set -e
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  calls=$(cat "$work/calls")
}

# The first display number with no X server's socket, in the file system or
# in the abstract namespace.
number=99
while [ -e "/tmp/.X11-unix/X$number" ] || grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null; do
  number=$((number + 1))
done

# ./run.sh without a display: one line, status 1, nothing installed or built.
while IFS='|' read -r what assignment line; do
  # shellcheck disable=SC2086 # the assignment is one word or none
  run $assignment ./run.sh
  [ "$status" = 1 ] || fail "./run.sh $what: status $status, not 1"
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [[ $err == "$line"* ]] \
    || fail "./run.sh $what: its error output is not the one line '$line...': $err"
  [[ $err == *"; to run it on a virtual display: xvfb-run -a ./run.sh" ]] \
    || fail "./run.sh $what does not say how to run it on a virtual display: $err"
  [ -z "$out" ] || fail "./run.sh $what printed: $out"
  [ -z "$calls" ] || fail "./run.sh $what called: $calls"
  ok "./run.sh $what: one line, status 1, nothing installed"
done <<LIST
without DISPLAY and WAYLAND_DISPLAY||marlquill: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)
with DISPLAY=:$number naming no server|DISPLAY=:$number|marlquill: no X server on the display :$number (DISPLAY)
with DISPLAY=unix:$number.0 naming no server|DISPLAY=unix:$number.0|marlquill: no X server on the display unix:$number.0 (DISPLAY)
LIST

# The packages a list of tools/deps.sh names, one a line, sorted.
packages() { (. tools/deps.sh; eval "printf '%s\n' \"\${$1[@]}\"") | LC_ALL=C sort -u; }
# The packages the recorded apt-get install was given, one a line, sorted.
installed() { echo "$calls" | sed -n 's/^apt-get install .*--no-install-recommends //p' | tr ' ' '\n' | LC_ALL=C sort -u; }
program_packages=$(packages MARLQUILL_PROGRAM_PACKAGES)
test_packages=$(packages MARLQUILL_TEST_PACKAGES)

# With a display: the program's packages alone, then it stops when apt-get fails.
run WAYLAND_DISPLAY=wayland-0 ./run.sh
[ "$status" != 0 ] || fail "./run.sh went on although apt-get failed"
echo "$calls" | grep -q '^apt-get update' || fail "./run.sh did not run apt-get update: $calls"
[ "$(installed)" = "$program_packages" ] \
  || fail "./run.sh installs $(installed | tr '\n' ' '), not the program's packages $(echo $program_packages)"
! echo "$calls" | grep -q '^cmake' || fail "./run.sh built although apt-get failed: $calls"
ok "./run.sh with a display installs the program's packages only: $(echo $program_packages)"
overlap=$(LC_ALL=C comm -12 <(echo "$program_packages") <(echo "$test_packages"))
[ -z "$overlap" ] || fail "the program's and the tests' lists share $overlap"
for package in libgtest-dev xvfb openbox xdotool wine64 g++-mingw-w64-x86-64-posix nsis; do
  echo "$program_packages" | grep -Fxq "$package" && fail "the program's packages hold the test tool $package"
done
ok "the program's packages hold none of the tests' tools"

# The tests' set-up installs both lists.
run bash -c '. tools/deps.sh; install_missing_packages'
[ "$(installed)" = "$(printf '%s\n' "$program_packages" "$test_packages" | LC_ALL=C sort -u)" ] \
  || fail "install_missing_packages installs $(installed | tr '\n' ' '), not both lists"
ok "install_missing_packages (./test.sh) installs the program's and the tests' packages"

# test.sh's locale: the caller's when it is a UTF-8 one, else C.UTF-8, said in one line.
while IFS='|' read -r what assignments expected said; do
  # shellcheck disable=SC2086 # the assignments are words
  run $assignments bash -c '. tools/locale.sh; use_utf8_locale; echo "charmap $(locale charmap) LC_ALL=${LC_ALL-}"'
  [ "$status" = 0 ] || fail "use_utf8_locale with $what: status $status: $err"
  [ "$(printf '%s\n' "$out" | tail -n 1)" = "charmap UTF-8 LC_ALL=$expected" ] \
    || fail "use_utf8_locale with $what: $out"
  lines=$(printf '%s\n' "$out" | grep -c '^== locale: ' || true)
  [ "$lines" = "$said" ] || fail "use_utf8_locale with $what says $lines lines, not $said: $out"
  ok "use_utf8_locale with $what: UTF-8, LC_ALL=${expected:-(unset)}"
done <<'LIST'
no locale variable set||C.UTF-8|1
LANG=C|LANG=C|C.UTF-8|1
LANG=C.UTF-8|LANG=C.UTF-8||0
LC_ALL=POSIX over LANG=C.UTF-8|LC_ALL=POSIX LANG=C.UTF-8|C.UTF-8|1
LC_CTYPE=C.UTF-8|LC_CTYPE=C.UTF-8||0
a UTF-8 locale that is not there|LANG=xx_XX.UTF-8|C.UTF-8|1
LIST

[ "$failures" = 0 ] || { echo "setup: $failures failures" >&2; exit 1; }
echo "setup: all passed"
