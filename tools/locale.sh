# Sourced by test.sh: the tests run in a UTF-8 locale. Under the POSIX locale
# (LANG unset, as in a minimal Debian root, its container image and many CI
# runners) Wine cannot name a file "café", and the tests' texts outside ASCII
# would not pass through the programs they start. C.UTF-8 is built into
# Debian's C library, so it is there on any machine.
use_utf8_locale() {
  local charmap set=() name
  charmap=$(locale charmap 2>/dev/null) || charmap=
  [ "$charmap" = UTF-8 ] && return 0
  for name in LC_ALL LC_CTYPE LANG; do
    [ -z "${!name:-}" ] || set+=("$name=${!name}")
  done
  [ ${#set[@]} -gt 0 ] || set=("LC_ALL, LC_CTYPE and LANG unset")
  echo "== locale: the caller's (${set[*]}) uses ${charmap:-an unknown character set}, not UTF-8; running with LC_ALL=C.UTF-8"
  export LC_ALL=C.UTF-8
}
