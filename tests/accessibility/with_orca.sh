#!/usr/bin/env bash
# Starts a desktop of its own for the screen reader Orca, as a blind pupil's desktop has it: a
# home, settings and runtime folders of its own, the accessibility bus, speech-dispatcher
# speaking with espeak-ng to a sound device that plays nothing, and Orca writing its debug log.
# Then starts the program, as a pupil opens it with Orca running, and lets orca_reads.py listen.
# Given the web site's folder instead of the program, serves it on 127.0.0.1 and opens the page
# in Debian's chromium, as a pupil on a Chromebook meets it, or in Firefox ESR, as on a Linux
# desktop, and listens there.
# Exits 77 (skipped) where another Orca of this user runs: Orca will not start beside it.
# With "starved", the program's, the reader's and the speech server's processor is one core that
# a busy process shares with them, as on an old school computer or one busy with other work.
# Usage: with_orca.sh PATH_TO_GLEDOST|SITE_FOLDER PATH_TO_AT_SPI_BUS_LAUNCHER [chromium|firefox|starved]
# (under xvfb-run and dbus-run-session)
set -euo pipefail
program=$1
bus_launcher=$2
browser=${3:-chromium}
here=$(cd "$(dirname "$0")" && pwd)
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "orca: another Orca of this user is running, and Orca does not start beside it; skipped"
    exit 77
fi
TEST_NAME=orca
# shellcheck source=../support/window_test.sh
source "$here/../support/window_test.sh"

if [ "$browser" = starved ]; then
    # This shell on one core of those it may use, and so everything it starts from now on.
    core=$(/usr/bin/python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
    taskset -pc "$core" $$ >/dev/null
    for _ in 1 2 3; do
        start_helper "$work/busy.out" sh -c 'while :; do :; done'
    done
fi

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# ALSA's null device takes the sound and plays nothing.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
# speech-dispatcher speaking with espeak-ng through ALSA, for this desktop alone: its settings,
# socket and logs in the test's folders, and Orca sent to it.
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$work/speechd"
cat >"$work/speechd/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "bg"
CONF
export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
start_helper "$work/speechd.out" speech-dispatcher --run-single --timeout 0 \
    --communication-method unix_socket --socket-path "${SPEECHD_ADDRESS#unix_socket:}" \
    --pid-file "$work/speechd.pid" --log-dir "$work" --config-dir "$work/speechd"

# Ready when a sentence has gone all the way through espeak-ng to the sound device, so that
# Orca's first words find the voice loaded.
for _ in $(seq 100); do
    [ -S "${SPEECHD_ADDRESS#unix_socket:}" ] && break
    sleep 0.1
done
timeout 30 spd-say --wait --language bg "готово" >"$work/spd-say.log" 2>&1 \
    || fail "speech-dispatcher did not speak: $(cat "$work/spd-say.log" "$work"/speech-dispatcher.log 2>/dev/null | tail -n 5)"

# Orca starts once the bus answers: started before, it waits for a registry that never comes.
start_accessibility_bus "$bus_launcher"
# Orca writes its debug log through a buffer of some kilobytes: a quiet Orca's last words may
# reach the log seconds after it said them, and be taken for the next key's. This is the same
# Orca, with its log written line by line; named orca, as Orca looks for another by that name.
orca=$(command -v orca)
mkdir -p "$work/bin"
cat >"$work/bin/orca" <<ORCA
#!/usr/bin/python3
import builtins
import runpy
import sys
opened = builtins.open
def line_by_line(file, mode="r", buffering=-1, *rest, **named):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return opened(file, mode, buffering, *rest, **named)
builtins.open = line_by_line
sys.argv[0] = "$orca"
runpy.run_path("$orca", run_name="__main__")
ORCA
chmod +x "$work/bin/orca"
start_helper "$work/orca.out" "$work/bin/orca" --debug-file="$work/orca.log"
orca_pid=$!
# Orca takes its time to shut down; the next test's Orca would refuse to start beside it.
stop_orca() {
    # A browser writes to its profile as it ends; the folder goes once it has.
    if [ -n "${browser_pid:-}" ]; then
        kill "$browser_pid" 2>/dev/null || true
        wait "$browser_pid" 2>/dev/null || true
    fi
    kill "$orca_pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$orca_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$orca_pid" 2>/dev/null || true
    cleanup
}
trap stop_orca EXIT
for _ in $(seq 600); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null && break
    sleep 0.1
done
grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null \
    || fail "Orca did not start: $(tail -n 5 "$work/orca.out" "$work/orca.log" 2>&1)"

if [ -d "$program" ]; then
    # The page in a browser window of its own, with a profile of its own; its window's
    # accessibility is on from the start, as it is where a reader runs.
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    start_helper "$work/serve.out" /usr/bin/python3 "$here/../../scripts/web.d/serve.py" "$program" --port "$port"
    if [ "$browser" = firefox ]; then
        firefox_profile "$work/firefox"
        start_program "${GLEDOST_FIREFOX:-/usr/lib/firefox-esr/firefox-esr}" --no-remote --new-instance \
            --profile "$work/firefox" --width 1000 --height 768 "http://127.0.0.1:$port/"
        browser_pid=$pid
        expect_window 60 --class firefox
    else
        # Chromium keeps its one-instance socket in a folder of TMPDIR, which it leaves behind
        # when it is ended: here that folder goes with the test's.
        mkdir -p "$work/tmp"
        TMPDIR=$work/tmp start_program "${GLEDOST_CHROMIUM:-/usr/bin/chromium}" --no-sandbox --user-data-dir="$work/chromium" \
            --no-first-run --no-default-browser-check --disable-extensions --accept-lang=bg,en \
            --force-renderer-accessibility --enable-unsafe-swiftshader --use-angle=swiftshader \
            --window-position=0,0 --window-size=1000,768 "http://127.0.0.1:$port/"
        browser_pid=$pid
        expect_window 30 --classname chromium
    fi
    reading=(--page "$browser")
else
    # Qt asks once, as it starts, whether a screen reader runs; Orca has said so by now.
    QT_QPA_PLATFORM=xcb start_program "$program"
    expect_window 60 --classname gledost
    reading=()
    [ "$browser" = starved ] && reading=(--starved)
fi
xdotool windowfocus --sync "$window"
# Where Orca did not hear what it should, its whole log is kept beside the test, in the build.
if ! /usr/bin/python3 "$here/orca_reads.py" "$work/orca.log" "$window" "${reading[@]}"; then
    cp "$work/orca.log" "$PWD/orca-failed.log"
    echo "orca: Orca's log is in $PWD/orca-failed.log" >&2
    exit 1
fi
