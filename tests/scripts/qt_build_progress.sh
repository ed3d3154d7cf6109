#!/usr/bin/env bash
# A step of a Qt build says how far it has come while it runs: a build its share of steps and
# what it builds, any other step its log's last line; a failing step shows its log's end and
# fails. The steps are stand-ins that write as ninja and a configure script do, slowly.
# Usage: qt_build_progress.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=../../scripts/qt.d/cache.sh
source "$here/../../scripts/qt.d/cache.sh"
failures=0
fail() {
    echo "Qt build progress: $*" >&2
    sed 's/^/  said: /' said >&2
    failures=$((failures + 1))
}
export GLEDOST_PROGRESS_SECONDS=1

building() {
    for step in 1 2 3; do
        echo "[$step/4] Building CXX object src/corelib/qstring$step.cpp.o"
        sleep 1.5
    done
}
gledost_qt_step build.log building >said 2>&1 || fail "a build that went well failed"
grep -qE '^  build: (25|50|75) % \([123] of 4 steps\): Building CXX object src/corelib/qstring[123]\.cpp\.o$' said \
    || fail "the build did not say how far it had come"

configuring() {
    echo "Checking for feature accessibility... yes"
    sleep 2.5
}
gledost_qt_step configure.log configuring >said 2>&1 || fail "a configure that went well failed"
grep -qxF '  configure: Checking for feature accessibility... yes' said || fail "the configure did not say where it was"

failing() {
    echo "ninja: build stopped: subcommand failed."
    return 3
}
status=0
gledost_qt_step broken.log failing >said 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "a failing step ended with status $status, not 3"
grep -qF 'ninja: build stopped' said || fail "a failing step did not show its log's end"

[ "$failures" -eq 0 ] || exit 1
echo "Qt build progress: each step says how far it has come, and a failure shows its log"
