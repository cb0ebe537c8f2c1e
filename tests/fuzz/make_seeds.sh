#!/usr/bin/env bash
# Rebuilds the committed seed corpus of both fuzz targets in corpus/:
# save states with counts 0, 2, 40 and 255, files that end before the main
# count, right after an entry's code byte and inside the ball list. The write
# target's seeds are the same files behind a 32-byte edit script (see
# write_fuzzer.cpp). The output is deterministic. The offsets come from the
# tests' support tool, built into the program's build folder.
set -euo pipefail
cd "$(dirname "$0")"

cmake -S ../.. -B ../../build >/dev/null
cmake --build ../../build -j "$(nproc 2>/dev/null || echo 2)" --target save_state_tool >/dev/null
eval "$(../../build/bin/save_state_tool layout)"
MONEY=$MONEY_OFFSET; MAIN=$MAIN_COUNT_OFFSET; BALL=$BALL_COUNT_OFFSET

# bytes B1 B2 ...: the given byte values (decimal or 0x..), raw.
bytes() {
  local b h s=""
  for b in "$@"; do printf -v h '\\x%02x' $((b)); s+=$h; done
  printf "$s"
}

# pattern LENGTH MUL ADD: byte i is (i * MUL + ADD) mod 256.
pattern() {
  local i h s=""
  for ((i = 0; i < $1; i++)); do printf -v h '\\x%02x' $(((i * $2 + $3) & 255)); s+=$h; done
  printf "$s"
}

# zeros FILE SIZE; poke FILE OFFSET < data
zeros() { head -c "$2" /dev/zero >"$1"; }
poke() { dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

# The byte layout of a 14600-byte save state with both lists filled by a pattern.
state() {
  local file=$1 main=$2 ball=$3
  zeros "$file" 14600
  pattern $MONEY 1 0 | poke "$file" 0     # something other than zeros before the fields
  bytes 0x01 0x86 0xA0 | poke "$file" $MONEY              # 100000
  pattern $((14600 - MAIN - 1)) 37 11 | poke "$file" $((MAIN + 1))  # codes and quantities of both lists
  bytes "$ball" | poke "$file" $BALL
  bytes "$main" | poke "$file" $MAIN
}

rm -rf corpus
mkdir -p corpus/load_fuzzer corpus/write_fuzzer
L=corpus/load_fuzzer

state $L/count-0.gs0 0 0
state $L/count-2.gs0 2 3
{ bytes 0x06 1 0x19 99; } | poke $L/count-2.gs0 $((MAIN + 1))            # two "Teru-Sama" codes
{ bytes 0xFF 0 0 255 0xC2 4; } | poke $L/count-2.gs0 $((BALL + 1))      # empty name, "?", a "TM 04"
state $L/count-40.gs0 40 5
state $L/count-255.gs0 255 200
head -c $MAIN $L/count-0.gs0 >$L/short.gs0                                # ends just before the main count
head -c $((MAIN + 1 + 2 + 1)) $L/count-2.gs0 >$L/ends-after-code.gs0      # entry 1's code, no quantity
head -c $((MAIN + 1)) $L/count-255.gs0 >$L/ends-after-main-count.gs0
head -c $((BALL + 1 + 2 * 2 + 1)) $L/count-2.gs0 >$L/ends-in-ball-list.gs0

# edit OP LIST INDEX VALUE: one four-byte edit of the script; none N: N empty edits.
edit() { bytes "$@"; }
none() { pattern $((4 * $1)) 0 0; }
# The part of a save state that the short form (flag 4) holds: from 0x3680 on.
part() { tail -c +$((0x3680 + 1)) "$1"; }

W=corpus/write_fuzzer
{ bytes 0 0 0 0; none 7; cat $L/count-2.gs0; } >$W/unchanged-count-2.bin
{ bytes 0 0 0 0; edit 6 0 0 0; edit 7 3 0 9; edit 4 6 30 77; none 4; cat $L/count-255.gs0; } >$W/resized-count-255.bin
{ bytes 3 0 0 0; none 7; head -c 100 $L/count-0.gs0; } >$W/short.bin
{ bytes 4 0 0 0; none 7; part $L/count-40.gs0; } >$W/unchanged-count-40.bin
{ bytes 5 0 0 0; none 7; part $L/count-0.gs0; } >$W/max-money-count-0.bin
{ bytes 5 0 0 0; edit 1 0 0 0x12; edit 4 2 1 200; edit 1 1 2 0x06; edit 2 1 0 0; edit 3 0 1 5; none 2
  part $L/count-2.gs0; } >$W/renamed-count-2.bin
{ bytes 4 0 0 0; edit 5 0 0 1; edit 5 1 1 16; none 5; part $L/count-2.gs0; } >$W/bad-quantity.bin
{ bytes 4 0 0 0; edit 6 2 0 0; edit 4 6 0 200; none 5; part $L/count-255.gs0; } >$W/resized-count-255-short.bin
{ bytes 4 0 0 0; none 7; part $L/ends-after-code.gs0; } >$W/ends-after-code.bin
{ bytes 6 255 20 1; none 7; part $L/ends-after-main-count.gs0; } >$W/extends-file.bin

ls -l corpus/*
