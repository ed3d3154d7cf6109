#!/usr/bin/env bash
# A room's sources include other rooms' headers by name alone ("letterboard.h"), found only
# where the build links that room. A path that climbs out of the source's folder
# ("../board/letterboard.h") or starts at the root ("/work/src/board/letterboard.h") would
# find a header the room does not link: every such include is named, and any fails the check.
# Usage: scripts/lint.d/includes.sh FILE...
set -euo pipefail
status=0
if grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' "$@"; then
    echo "includes: a path climbs out of its folder; include the header by its name alone" >&2
    status=1
fi
if grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([/\\]|[A-Za-z]:)' "$@"; then
    echo "includes: a path starts at a root; include the header by its name alone" >&2
    status=1
fi
exit "$status"
