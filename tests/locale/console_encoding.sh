#!/usr/bin/env bash
# What the program writes to a terminal reads as Bulgarian in the terminal's own encoding: a
# Bulgarian CP1251 terminal gets Windows-1251, a UTF-8 or a C-locale one UTF-8.
# Usage: console_encoding.sh LOCALE_FOLDER PATH_TO_GLEDOST
set -euo pipefail
folder=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "console encoding: $*" >&2; exit 1; }

# Usage: expect LOCALE ENCODING — the help and an unknown argument's message, decoded.
expect() {
    local locale=$1 encoding=$2
    "$here/in_locale.sh" "$locale" "$folder" "$program" --help >"$work/help" 2>/dev/null
    "$here/in_locale.sh" "$locale" "$folder" "$program" --bogus 2>"$work/bogus" >/dev/null || true
    iconv -f "$encoding" -t UTF-8 "$work/help" >"$work/help.txt" \
        || fail "in $locale the help is not $encoding"
    iconv -f "$encoding" -t UTF-8 "$work/bogus" >"$work/bogus.txt" \
        || fail "in $locale the message is not $encoding"
    grep -qF "Употреба: gledost [--projector]" "$work/help.txt" || fail "in $locale the help reads: $(head -n 1 "$work/help.txt")"
    grep -qF "показва версията" "$work/help.txt" || fail "in $locale the help lacks its last line"
    grep -qF "непознат аргумент „--bogus“" "$work/bogus.txt" || fail "in $locale the message reads: $(head -n 1 "$work/bogus.txt")"
}

expect bg_BG.CP1251 CP1251
expect C UTF-8
expect C.UTF-8 UTF-8
echo "console encoding: Windows-1251 in a CP1251 terminal, UTF-8 in the others"
