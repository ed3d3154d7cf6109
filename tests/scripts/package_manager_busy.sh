#!/usr/bin/env bash
# The set-up commands meet a package manager that another program holds, as a school's desktop
# does for minutes after boot while its daily upgrade runs: they say so, wait for it and go on
# once it is free; where it stays busy they stop after their time with the exact command to run
# later; any other failure stops them at once. apt-get, dpkg-query and sudo are stand-ins here,
# so nothing is installed and the real package manager is never touched.
# Usage: package_manager_busy.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "package manager busy, $case: $*" >&2
    sed 's/^/  said: /' "$work/said" >&2
    failures=$((failures + 1))
}

mkdir "$work/bin"
# apt-get: the lock held for the first $GLEDOST_TEST_BUSY_TRIES calls, as apt-get says it, then
# free; or another failure where GLEDOST_TEST_BROKEN is set.
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
calls=$(($(cat "$GLEDOST_TEST_CALLS" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$GLEDOST_TEST_CALLS"
echo "apt-get $*" >>"$GLEDOST_TEST_CALLS.log"
if [ -n "${GLEDOST_TEST_BROKEN:-}" ]; then
    echo "E: Unable to locate package $*" >&2
    exit 100
fi
if [ "$calls" -le "$GLEDOST_TEST_BUSY_TRIES" ]; then
    # apt speaks the language of its locale: a Bulgarian machine's, unless told otherwise.
    case ${LC_ALL:-${LANG:-}} in
    C | C.* | POSIX | en_*)
        echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
        echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
        ;;
    *)
        echo "E: Неуспех при заключването на /var/lib/dpkg/lock-frontend. Заключено е от процес 4242 (unattended-upgr)" >&2
        ;;
    esac
    exit 100
fi
FAKE
# dpkg-query: nothing is installed.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
# sudo: as if it were root already.
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

# Runs the install of one package with WAIT seconds to wait; keeps what it said and its status.
# Usage: install CASE BUSY_TRIES WAIT
install() {
    case=$1
    rm -f "$work/calls" "$work/calls.log"
    status=0
    (
        export PATH=$work/bin:$PATH GLEDOST_TEST_CALLS=$work/calls GLEDOST_TEST_BUSY_TRIES=$2
        export GLEDOST_APT_WAIT_SECONDS=$3 GLEDOST_APT_POLL_SECONDS=0.2
        # shellcheck source=../../scripts/common.sh
        source "$here/../../scripts/common.sh"
        gledost_ensure_packages_without_recommends gledost-test-package
    ) >"$work/said" 2>&1 || status=$?
}

for locale in C.UTF-8 bg_BG.UTF-8; do
LANG=$locale install "busy for a while, in $locale" 3 30
[ "$status" -eq 0 ] || fail "ended with status $status, not 0"
grep -q 'Another program is installing or updating packages (the lock is held by process 4242 (unattended-upgr))' \
    "$work/said" || fail "did not say who holds the package manager"
grep -q 'Waiting for it to finish, for up to 30 seconds' "$work/said" || fail "did not say how long it waits"
[ "$(grep -c 'Another program' "$work/said")" -eq 1 ] || fail "said it more than once"
grep -q 'apt-get -o DPkg::Lock::Timeout=30 install -y -qq --no-install-recommends gledost-test-package' \
    "$work/calls.log" || fail "did not install once the package manager was free, with apt's own wait"
done

install "busy for good" 1000 1
[ "$status" -eq 1 ] || fail "ended with status $status, not 1"
grep -q 'The package manager is still busy after 1 second\.' "$work/said" || fail "did not say it gave up"
grep -qxF 'sudo apt-get update && sudo apt-get install -y --no-install-recommends gledost-test-package' \
    "$work/said" || fail "did not give the exact command to run later"
[ "$(cat "$work/calls")" -le 20 ] || fail "tried $(cat "$work/calls") times in a second"

GLEDOST_TEST_BROKEN=1 install "another failure" 0 30
[ "$status" -eq 1 ] || fail "ended with status $status, not 1"
grep -q 'The installation failed' "$work/said" || fail "did not say the installation failed"
grep -q 'Another program' "$work/said" && fail "took another failure for a busy package manager"
[ "$(cat "$work/calls")" -eq 1 ] || fail "tried $(cat "$work/calls") times, not once"

[ "$failures" -eq 0 ] || exit 1
echo "package manager busy: waited for, given up on with the command to run, and told from other failures"
