#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: what it installs, what it
# depends on, and that its desktop entry and AppStream metadata pass their validators.
# Usage: check_package.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/gledost_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package was made"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/files"
expected="/usr/bin/gledost
/usr/share/applications/org.example.gledost.desktop
/usr/share/doc/gledost/LICENSE
/usr/share/icons/hicolor/32x32/apps/org.example.gledost.png
/usr/share/icons/hicolor/scalable/apps/org.example.gledost.svg
/usr/share/metainfo/org.example.gledost.metainfo.xml"
if [ "$(cat "$work/files")" != "$expected" ]; then
    diff <(echo "$expected") "$work/files" >&2 || true
    fail "the package holds other files than the program's"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] || fail "Recommends is not qt6-translations-l10n"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the section is not education"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.example.gledost.desktop" \
    || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.example.gledost.metainfo.xml" \
    || fail "the AppStream metadata does not validate"
echo "package: $(basename "$deb"), $(wc -l <"$work/files") files, depends on $depends"
