#!/usr/bin/env bash
# Runs a command in the given locale, e.g. "C" or "bg_BG.CP1251". A locale the system lacks is
# generated first into a private folder, so the test does not depend on what is installed.
# Usage: in_locale.sh LOCALE FOLDER COMMAND...
set -euo pipefail
locale=$1
folder=$2
shift 2
if [ "$locale" != C ]; then
    mkdir -p "$folder"
    if [ ! -d "$folder/$locale" ]; then
        language=${locale%%.*}
        charmap=${locale#*.}
        localedef -i "$language" -f "$charmap" "$folder/$locale" 2>/dev/null \
            || { echo "cannot generate the locale $locale" >&2; exit 1; }
    fi
    export LOCPATH=$folder
fi
export LANG=$locale LC_ALL=$locale GLEDOST_TEST_LOCALE=$locale
exec "$@"
