#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# satellites/orvanta.ksy decodes the same values as the built-in decoder,
# double for double: the beacons of the bundled sample log, of a log with
# random content, and hand-made frames (extreme integers, NaN, infinities,
# negative zero, subnormal floats, every reading of every calibrated
# channel), decoded once by orvanta-decode and once by the reference Kaitai
# Struct compiler's JavaScript from the definition. The definition's
# captions, units and decimals must be those the program shows, and a frame
# of any other length than 186 bytes must not parse, as the program does not
# take it for a beacon.
# usage: orvanta-ksy-matches.sh ORVANTA-DECODE ORVANTA-SAMPLEGEN
set -u
decode=$1
samplegen=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
ksy=$source/satellites/orvanta.ksy
reference=$source/tools/kaitai-reference
check=$reference/orvanta-check.js

fail() {
    echo "FAIL: $*"
    exit 1
}

command -v node > /dev/null 2>&1 || fail "node is not installed (scripts/install-deps installs it)"
[ -d "$reference/node_modules/kaitai-struct-compiler" ] && [ -d "$reference/node_modules/kaitai-struct" ] &&
    [ -d "$reference/node_modules/js-yaml" ] ||
    fail "the reference compiler is not installed in $reference/node_modules (scripts/install-deps installs it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Names the first beacon and channels where two value files differ.
differences() {
    awk -v built="$1" -v ksy="$2" 'BEGIN {
        while ((getline a < built) > 0) {
            n++
            if ((getline b < ksy) <= 0) { print "beacon " n ": only the built-in decoder has it"; exit }
            if (a == b) continue
            if (b ~ /^error/) { print "beacon " n ": the definition fails: " b; exit }
            split(a, x, " "); split(b, y, " ")
            for (c = 1; c <= 76; c++)
                if (x[c] != y[c]) print "beacon " n ", channel " c - 1 ": built-in " x[c] ", definition " y[c]
            exit
        }
        if ((getline b < ksy) > 0) print "beacon " n + 1 ": only the definition has it"
    }'
}

# compare NAME: $work/NAME.hex holds the radio frames, $work/NAME.jsonl and
# $work/NAME.csv what orvanta-decode made of the same beacons.
compare() {
    node "$check" builtin "$work/$1.jsonl" "$work/$1.csv" > "$work/$1.built" ||
        fail "$1: reading the built-in decoder's output"
    node "$check" values "$ksy" < "$work/$1.hex" > "$work/$1.ksy" || fail "$1: decoding with the definition"
    beacons=$(wc -l < "$work/$1.built")
    [ "$beacons" -eq "$2" ] || fail "$1: $beacons beacons decoded by the built-in decoder, not $2"
    if ! cmp -s "$work/$1.built" "$work/$1.ksy"; then
        differences "$work/$1.built" "$work/$1.ksy" | head -20
        fail "$1: the definition's values differ from the built-in decoder's"
    fi
    echo "$1: $beacons beacons, the same 76 values"
}

# A KISS log: its beacons' radio frames by the checker's own KISS reading,
# the built-in values from the log itself.
compare_log() {
    name=$1
    log=$2
    node "$check" frames "$log" > "$work/$name.hex" || fail "$name: reading the frames"
    "$decode" --format jsonl "$log" > "$work/$name.jsonl" || fail "$name: orvanta-decode --format jsonl"
    "$decode" --format csv "$log" > "$work/$name.csv" || fail "$name: orvanta-decode --format csv"
    compare "$name" "$3"
}

compare_log sample "$source/samples/pass-sample.kss" 120

"$samplegen" --random-content --seed 20261214 --beacons 5000 "$work/random.kss" || fail "orvanta-samplegen"
compare_log random "$work/random.kss" 5000

node "$check" crafted > "$work/crafted.hex" || fail "making the hand-made frames"
frames=$(wc -l < "$work/crafted.hex")
"$decode" --input-format hex --format jsonl "$work/crafted.hex" > "$work/crafted.jsonl" ||
    fail "crafted: orvanta-decode --input-format hex --format jsonl"
"$decode" --input-format hex --format csv "$work/crafted.hex" > "$work/crafted.csv" ||
    fail "crafted: orvanta-decode --input-format hex --format csv"
compare crafted "$frames"
for text in NaN Inf -Inf ' -0 '; do
    grep -q -- "$text" "$work/crafted.ksy" || fail "crafted: no value $text among the hand-made frames"
done

# Captions, units and decimals, against what the program shows.
"$decode" --format text "$source/samples/pass-sample.kss" > "$work/sample.text" || fail "orvanta-decode --format text"
node "$check" presentation "$ksy" "$work/sample.text" || fail "the definition's captions, units or decimals"
echo "captions, units and decimals: as shown"

# Other lengths: one byte short or long, one byte, two beacons in one, and
# the frame up to the on-board clock. The definition must fail on each, and
# the program takes none of them for a beacon.
one=$(head -1 "$work/sample.hex")
short=$(echo "$one" | cut -c1-56)
printf '%s\n' "${one%??}" "${one}00" "00" "$one$one" "$short" > "$work/lengths.hex"
node "$check" values "$ksy" < "$work/lengths.hex" > "$work/lengths.ksy" || fail "lengths: decoding with the definition"
[ "$(grep -c '^error' "$work/lengths.ksy")" -eq 5 ] || {
    cat "$work/lengths.ksy"
    fail "lengths: the definition parsed a frame that is not 186 bytes long"
}
"$decode" --input-format hex --format jsonl "$work/lengths.hex" > "$work/lengths.jsonl" || fail "lengths: orvanta-decode"
[ ! -s "$work/lengths.jsonl" ] || fail "lengths: the built-in decoder took a frame of another length for a beacon"
echo "$one" | node "$check" values "$ksy" | grep -q '^error' && fail "lengths: the definition refuses a 186-byte frame"
echo "other lengths: refused by both"
