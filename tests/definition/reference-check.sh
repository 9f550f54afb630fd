#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The definition interpreter decodes as the reference does: for every test
# definition in tests/definition/ksy, a few thousand frames made from its
# seed frames (tests/definition/frames/NAME.hex) by mutation, plus random
# ones, are decoded by the official Kaitai Struct compiler's JavaScript
# (tools/kaitai-reference/decode.js) and by TOOL, and the two must agree
# field for field. Differences that are the JavaScript target's own faults
# are counted apart by compare.js and do not fail. The seeds are checked
# first: each must parse and together they must reach every field.
# usage: reference-check.sh TOOL
#   TOOL DEF.ksy FRAMES prints one JSON line per frame, as decode.js does.
set -u
[ $# -eq 1 ] || { echo "usage: reference-check.sh TOOL"; exit 2; }
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
reference=$(cd "$here/../.." && pwd)/tools/kaitai-reference
# Frames per definition: enough for the mutants to reach every branch of the
# test definitions many times over, few enough to run in seconds.
frames=3000

fail() {
    echo "FAIL: $*"
    exit 1
}

command -v node > /dev/null 2>&1 || fail "node is not installed (scripts/install-deps installs it)"
for m in kaitai-struct-compiler kaitai-struct js-yaml; do
    [ -d "$reference/node_modules/$m" ] ||
        fail "$m is not installed in $reference/node_modules (scripts/install-deps installs it)"
done
[ -x "$tool" ] || fail "$tool is not an executable"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

status=0
checked=0
for ksy in "$here"/ksy/*.ksy; do
    [ -f "$ksy" ] || continue
    name=$(basename "$ksy" .ksy)
    seeds=$here/frames/$name.hex
    echo "== $name"
    checked=$((checked + 1))
    if [ ! -f "$seeds" ]; then
        echo "FAIL: $name: no seed frames ($seeds)"
        status=1
        continue
    fi
    if ! node "$reference/seeds-check.js" "$ksy" "$seeds"; then
        echo "FAIL: $name: the seed frames"
        status=1
        continue
    fi
    node "$reference/frames.js" "$seeds" "$frames" > "$work/$name.frames" || fail "$name: frames.js"
    node "$reference/decode.js" "$ksy" "$work/$name.frames" > "$work/$name.expected" ||
        fail "$name: decode.js"
    "$tool" "$ksy" "$work/$name.frames" > "$work/$name.actual"
    rc=$?
    if [ $rc -ne 0 ]; then
        echo "FAIL: $name: $tool exited with status $rc"
        status=1
        continue
    fi
    node "$reference/compare.js" "$work/$name.expected" "$work/$name.actual" || status=1
done
[ "$checked" -gt 0 ] || fail "no definitions in $here/ksy"
exit $status
