#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The core's folders include each other one way only, and never the window,
# the command line or Qt: each folder's quoted includes of other folders
# must sort into layers. Prints the loop or the offending lines otherwise.
# Usage: core-layers.sh SOURCE_FOLDER
set -u
src=$1
core="model settings kiss decode definition export formats limits live net"
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
for folder in $core; do
    [ -d "$src/$folder" ] || { echo "no folder $src/$folder"; exit 1; }
    # Each folder also depends on itself, so a folder without includes is listed.
    echo "$folder $folder" >> "$edges"
    grep -hoE '^#include "[a-z]+/' "$src/$folder"/*.h "$src/$folder"/*.cpp |
        sed -E 's/^#include "([a-z]+)\//\1/' | sort -u |
        while read -r used; do echo "$used $folder"; done >> "$edges"
    if grep -nE '^#include ("(app|ui|cli)/|<Q)' "$src/$folder"/*.h "$src/$folder"/*.cpp; then
        echo "the core folder $folder uses the window, the command line or Qt"
        status=1
    fi
done
if ! loop=$(tsort "$edges" 2>&1 > /dev/null); then
    echo "the core folders include each other in a loop:"
    echo "$loop"
    status=1
fi
exit $status
