#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: what it installs, what it
# depends on, that lintian finds nothing in it even when pedantic, and that its desktop entry
# and AppStream metadata pass their validators and compose into a software centre's catalogue.
# Usage: check_package.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$work" -maxdepth 1 -name 'gledost_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no package was made"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/files"
expected=$(sort <<'FILES'
/usr/bin/gledost
/usr/share/applications/org.example.gledost.desktop
/usr/share/doc/gledost/changelog.gz
/usr/share/doc/gledost/copyright
/usr/share/icons/hicolor/16x16/apps/org.example.gledost.png
/usr/share/icons/hicolor/24x24/apps/org.example.gledost.png
/usr/share/icons/hicolor/32x32/apps/org.example.gledost.png
/usr/share/icons/hicolor/48x48/apps/org.example.gledost.png
/usr/share/icons/hicolor/64x64/apps/org.example.gledost.png
/usr/share/icons/hicolor/128x128/apps/org.example.gledost.png
/usr/share/icons/hicolor/256x256/apps/org.example.gledost.png
/usr/share/icons/hicolor/scalable/apps/org.example.gledost.svg
/usr/share/lintian/overrides/gledost
/usr/share/man/man1/gledost.1.gz
/usr/share/metainfo/org.example.gledost.metainfo.xml
FILES
)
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

# Every tag lintian knows, the pedantic and the merely informative ones too; a tag we keep on
# purpose would stand, with its reason, in the package's lintian overrides.
# --display-info shows the informative tags, which --fail-on info fails on only when shown.
# Its scratch files go into our work folder, which goes when the test ends.
TMPDIR=$work lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >"$work/lintian" 2>&1 \
    || { grep -v '^N:' "$work/lintian" >&2; fail "lintian found something"; }
# Any tag shown fails, whatever lintian's exit code says.
if grep -E '^[EWIPX]: ' "$work/lintian" >&2; then
    fail "lintian found something"
fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.example.gledost.desktop" \
    || fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/org.example.gledost.metainfo.xml" \
    || fail "the AppStream metadata does not validate"
appstreamcli compose --no-net --origin=gledost --result-root="$work/compose" "$work/root" >"$work/compose.log" 2>&1 \
    || { cat "$work/compose.log" >&2; fail "the software centre data does not compose"; }
catalogue=$work/catalogue.xml
zcat "$work/compose"/usr/share/swcatalog/xml/gledost.xml.gz >"$catalogue"
grep -q "<id>org.example.gledost</id>" "$catalogue" || fail "compose made no catalogue entry"
# What we wrote reaches the software centre: the description in both languages, the program
# fully in Bulgarian.
python3 - "$catalogue" <<'CATALOGUE' || fail "the catalogue lost what the metadata says"
import sys
import xml.etree.ElementTree as tree
lang = "{http://www.w3.org/XML/1998/namespace}lang"
component = tree.parse(sys.argv[1]).getroot().find("component")
descriptions = {d.get(lang, "C"): "".join(d.itertext()) for d in component.findall("description")}
checks = {
    "a Bulgarian description": "Учебна програма" in descriptions.get("C", ""),
    "an English description": "A classroom aid" in descriptions.get("en", ""),
    "the English list": "twips" in descriptions.get("en", ""),
    "Bulgarian at 100 %": any(l.text == "bg" and l.get("percentage") == "100"
                              for l in component.iter("lang")),
}
for what, met in checks.items():
    if not met:
        print(f"package: the catalogue lacks {what}", file=sys.stderr)
sys.exit(0 if all(checks.values()) else 1)
CATALOGUE
ls "$work/compose"/usr/share/swcatalog/icons/gledost/*/org.example.gledost.png >/dev/null 2>&1 \
    || fail "compose found no icon"
echo "package: $(basename "$deb"), $(wc -l <"$work/files") files, depends on $depends"
