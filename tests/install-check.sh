#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a staging folder and checks every installed file,
# then builds the Debian package and checks it as Debian would: lintian, the
# AppStream metadata, the desktop entry, the dependencies, the licence lines.
# Usage: install-check.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
source=$(cd "$(dirname "$0")/.." && pwd)
stage=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$stage" "$out"' EXIT

fail() { echo "install check: $1"; exit 1; }

"$source/scripts/spdx-headers" --check || fail "source files without a licence line (run scripts/spdx-headers)"
cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL-3 text"

DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
metainfo=usr/share/metainfo/org.orvanta.Decoder.metainfo.xml
expected="usr/bin/orvanta
usr/bin/orvanta-decode
usr/share/applications/orvanta.desktop
usr/share/doc/orvanta/changelog.gz
usr/share/doc/orvanta/copyright
usr/share/icons/hicolor/scalable/apps/orvanta.svg
usr/share/man/man1/orvanta-decode.1.gz
usr/share/man/man1/orvanta.1.gz
usr/share/orvanta/grafana-dashboard.json
usr/share/orvanta/satellites/orvanta.ksy
$metainfo
usr/share/mime/packages/orvanta.xml"
installed=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ]; then
    printf 'installed files differ from the expected ones:\n%s\n' "$installed"
    exit 1
fi

"$stage/usr/bin/orvanta-decode" --version | grep -qx "orvanta-decode $version" || fail "orvanta-decode --version"
desktop="$stage/usr/share/applications/orvanta.desktop"
grep -qx 'Exec=orvanta %F' "$desktop" || fail "desktop entry: Exec"
grep -qx 'MimeType=application/x-kiss-log;' "$desktop" || fail "desktop entry: MimeType"
grep -qx 'Icon=orvanta' "$desktop" || fail "desktop entry: Icon"
desktop-file-validate "$desktop" || fail "desktop entry: desktop-file-validate"
grep -q '<glob pattern="\*.kss"/>' "$stage/usr/share/mime/packages/orvanta.xml" || fail "MIME type: glob"
grep -q '<svg' "$stage/usr/share/icons/hicolor/scalable/apps/orvanta.svg" || fail "icon"
for page in orvanta orvanta-decode; do
    gzip -dc "$stage/usr/share/man/man1/$page.1.gz" | head -1 |
        grep -q "^\.TH .* \"orvanta $version\"" || fail "manual page $page: title line or version"
done
gzip -dc "$stage/usr/share/doc/orvanta/changelog.gz" | head -1 |
    grep -q "^orvanta ($version) " || fail "changelog: the latest entry is not version $version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$stage/$metainfo" || fail "AppStream: release $version"
grep -qx '  <launchable type="desktop-id">orvanta.desktop</launchable>' "$stage/$metainfo" ||
    fail "AppStream: launchable is not the desktop entry"
appstreamcli validate --no-net "$stage/$metainfo" > "$out/appstream.log" 2>&1 || {
    cat "$out/appstream.log"
    fail "AppStream: appstreamcli validate"
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    fail "cpack"
}
deb=$(ls "$out"/*.deb)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
contents=$(dpkg-deb -c "$deb")
for f in $expected; do
    echo "$contents" | grep -q "\./$f\$" || fail "package lacks $f"
done

# What `apt-get install --no-install-recommends` pulls in is Depends and
# Pre-Depends; an entry with alternatives would not pull a given one.
depends=$(dpkg-deb -f "$deb" Pre-Depends Depends)
pulled=$(echo "$depends" | sed 's/^[A-Za-z-]*: *//' | tr ',' '\n' | grep -v '|' |
    sed 's/([^)]*)//; s/:any//; s/[[:space:]]//g')
for p in libc6 libqt6widgets6 'libqcustomplot.*' qt6-qpa-plugins fonts-liberation2; do
    echo "$pulled" | grep -qx "$p" || fail "a no-recommends install would not pull $p: $depends"
done

# Every tag lintian reports as an error or warning fails, unless an override
# in the package names it with the reason in a comment line above it.
overrides=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/lintian/overrides/orvanta 2>/dev/null || true)
echo "$overrides" | awk '/^#/ { why = 1; next } /^[[:space:]]*$/ { why = 0; next }
    !why { print "lintian override without a reason: " $0; bad = 1 } END { exit bad }' ||
    fail "lintian overrides"
lintian --fail-on error,warning "$deb" > "$out/lintian.log" 2>&1 || {
    grep -v '^running with root privileges' "$out/lintian.log"
    fail "lintian"
}
echo "install and package: ok ($depends)"
