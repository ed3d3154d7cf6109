#!/usr/bin/env bash
# Every program and library the build made looks for libraries only in absolute folders or
# beside itself ($ORIGIN): an empty or relative entry in its RUNPATH would make the loader
# search the folder it is started from, where anyone may have left a library.
# Usage: check_runpath.sh BUILD_FOLDER
set -euo pipefail
build=$1
checked=0 bad=0
while IFS= read -r -d '' file; do
    head -c 4 "$file" | grep -q $'\x7fELF' || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || continue
    # Each entry, the empty ones too.
    IFS=: read -r -a entries <<<"$paths:"
    for entry in "${entries[@]}"; do
        # $ORIGIN is the loader's word, not a variable of ours.
        # shellcheck disable=SC2016
        case $entry in
            /* | '$ORIGIN' | '$ORIGIN'/*) ;;
            *) echo "runpath: ${file#"$build"/} looks in '$entry' (RUNPATH [$paths])" >&2; bad=$((bad + 1)); break ;;
        esac
    done
done < <(find "$build" -path "$build/CMakeFiles" -prune -o -type f -perm -u+x -print0)
[ "$checked" -gt 0 ] || { echo "runpath: no program found in $build" >&2; exit 1; }
[ "$bad" -eq 0 ] || exit 1
echo "runpath: $checked programs, none looks in a relative or empty folder"
