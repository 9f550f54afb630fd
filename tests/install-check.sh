#!/bin/sh
# Installs a build into a staging folder and checks every installed file,
# then builds the Debian package and checks its contents and dependencies.
# Usage: install-check.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
stage=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$stage" "$out"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
expected="usr/bin/orvanta
usr/bin/orvanta-decode
usr/share/applications/orvanta.desktop
usr/share/icons/hicolor/scalable/apps/orvanta.svg
usr/share/man/man1/orvanta-decode.1
usr/share/man/man1/orvanta.1
usr/share/mime/packages/orvanta.xml"
installed=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ]; then
    printf 'installed files differ from the expected ones:\n%s\n' "$installed"
    exit 1
fi

fail() { echo "install check: $1"; exit 1; }
"$stage/usr/bin/orvanta-decode" --version | grep -qx "orvanta-decode $version" || fail "orvanta-decode does not run"
desktop="$stage/usr/share/applications/orvanta.desktop"
grep -qx 'Exec=orvanta %F' "$desktop" || fail "desktop entry: Exec"
grep -qx 'MimeType=application/x-kiss-log;' "$desktop" || fail "desktop entry: MimeType"
grep -qx 'Icon=orvanta' "$desktop" || fail "desktop entry: Icon"
grep -q '<glob pattern="\*.kss"/>' "$stage/usr/share/mime/packages/orvanta.xml" || fail "MIME type: glob"
grep -q '<svg' "$stage/usr/share/icons/hicolor/scalable/apps/orvanta.svg" || fail "icon"
for page in orvanta orvanta-decode; do
    head -1 "$stage/usr/share/man/man1/$page.1" | grep -q '^\.TH' || fail "manual page $page"
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    fail "cpack"
}
deb=$(ls "$out"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q 'libc6' || fail "package dependencies lack libc6: $depends"
echo "$depends" | grep -q 'libqt6widgets6' || fail "package dependencies lack Qt 6 Widgets: $depends"
echo "$depends" | grep -q 'libqcustomplot' || fail "package dependencies lack QCustomPlot: $depends"
contents=$(dpkg-deb -c "$deb")
for f in $expected; do
    echo "$contents" | grep -q "\./$f\$" || fail "package lacks $f"
done
echo "install and package: ok ($depends)"
