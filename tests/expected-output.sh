#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Decodes the bundled sample log and compares the output byte for byte with the
# file kept beside this script. Run from the source folder, so the file name
# in the output is the same relative path each time.
# Usage: expected-output.sh DECODER EXPECTED_FILE [DECODER ARGUMENTS...]
# With ORVANTA_REGENERATE=1 the expected file is written instead.
set -u
decoder=$1
expected=$2
shift 2
actual=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$actual" "$errors"' EXIT
"$decoder" "$@" > "$actual" 2> "$errors"
status=$?
{ echo "--- standard error"; cat "$errors"; echo "--- exit $status"; } >> "$actual"
if [ "${ORVANTA_REGENERATE:-}" = 1 ]; then
    cp "$actual" "$expected"
    exit 0
fi
if ! cmp -s "$expected" "$actual"; then
    diff -u "$expected" "$actual" | head -40
    exit 1
fi
