# shellcheck shell=bash
# The package lists are read by the scripts that source this file.
# shellcheck disable=SC2034
# Shared by the start and test commands: installs the Debian packages that are missing and
# builds the program. Sourced, not run.

# What building and running the program needs on Debian 12 or Ubuntu 24.04.
GLEDOST_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-liberation2)
# What the tests need besides: a virtual X server and the tools that look at a real window,
# locale data, the tools that build and check the Debian package, and a D-Bus session with the
# accessibility bus and its Python client, to read the window as a screen reader does. None of
# their recommendations is needed (appstream-compose's would bring ffmpeg, dpkg-dev's a whole
# build toolchain), so they are installed without them. dbus-launch (dbus-x11), which many
# desktops have, is what would start a bus of its own for a program started without one.
GLEDOST_TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick python3 locales dpkg-dev desktop-file-utils appstream
    appstream-compose lintian
    dbus at-spi2-core python3-pyatspi dbus-x11)

# The screen reader a blind pupil uses, with its speech, for the test that listens to it; their
# recommendations (a braille display's tools) are not needed; pgrep (procps) tells whether an
# Orca runs already.
GLEDOST_READER_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng procps)

# What the screen reader needs besides to read the web page in chromium: a virtual screen and
# the tool that finds and focuses the browser's window, a D-Bus session and the accessibility
# bus, and its Python client, which reads the page as Firefox ESR and WebKitGTK give it to it.
GLEDOST_WEB_READER_PACKAGES=(xauth xdotool dbus at-spi2-core python3-pyatspi)

# What building, testing and packaging the Windows program needs besides: the cross-compiler,
# Wine, NSIS, the source package tools that fetch Qt's source, and a virtual X server.
GLEDOST_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev qt6-base-dev-tools
    xvfb xauth xdotool x11-utils imagemagick)

# What building and testing the web page needs besides: the serif to embed and the tool that
# cuts it down, Qt's host tools, the source package tools that fetch Qt's source, and the
# three engines the tests drive with node's packages (chromium headless, Firefox ESR and
# WebKitGTK's MiniBrowser, with its WebDriver, each on an X server of its own), and
# ImageMagick's import, which reads Firefox's pixels off its X server, and brotli for the
# site's brotli copies. All come without their recommendations (emscripten's would upgrade
# unrelated packages);
# python3-munkres is the lighter of the two solvers fonttools takes, where the other would
# bring scipy, numpy and Boost.
GLEDOST_WEB_PACKAGES=(fonts-liberation2 fonttools python3-munkres qt6-base-dev-tools dpkg-dev chromium
    firefox-esr webkit2gtk-driver xvfb imagemagick nodejs python3 brotli)
# What the lint reads our sources with: the shell linter, the C++ formatter, Debian's Python
# linter, and node for the JavaScript linter, which comes pinned from scripts/lint.d's lock file.
GLEDOST_LINT_PACKAGES=(shellcheck clang-format git flake8 nodejs)
# Debian's npm, unless the node already installed brings its own.
if ! command -v npm >/dev/null 2>&1; then
    GLEDOST_WEB_PACKAGES+=(npm)
    GLEDOST_LINT_PACKAGES+=(npm)
fi

gledost_install_line() {
    echo "sudo apt-get update && sudo apt-get install -y ${GLEDOST_APT_OPTIONS:+$GLEDOST_APT_OPTIONS }$*"
}

# How long the package manager is waited for while another program holds it (a desktop's daily
# upgrade holds it for minutes after boot), and how often it is tried meanwhile, in seconds.
: "${GLEDOST_APT_WAIT_SECONDS:=900}"
: "${GLEDOST_APT_POLL_SECONDS:=5}"

# SECONDS as a reader takes them: "15 minutes", "40 seconds".
gledost_duration() {
    if [ "$1" -ge 120 ]; then
        echo "$(($1 / 60)) minutes"
    elif [ "$1" -eq 1 ]; then
        echo "1 second"
    else
        echo "$1 seconds"
    fi
}

# Runs apt-get ARGUMENTS..., as root directly, otherwise through sudo, non-interactively. apt
# waits for dpkg's lock itself, up to GLEDOST_APT_WAIT_SECONDS; where another program holds a
# lock that apt does not wait for (the package lists' of an update), it says so once, naming
# that program, and tries again until that time has passed. apt speaks in the machine's
# language, and its messages are read here, so it speaks English here (LC_ALL=C). Returns
# apt-get's status, or 75 where the lock was still held at the end.
gledost_apt_get() {
    local sudo=() errors status holder said=false started=$SECONDS
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    errors=$(mktemp)
    while :; do
        status=0
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get \
            -o "DPkg::Lock::Timeout=$GLEDOST_APT_WAIT_SECONDS" "$@" 2>"$errors" || status=$?
        if [ "$status" -eq 0 ] \
            || ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock' "$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if [ $((SECONDS - started)) -ge "$GLEDOST_APT_WAIT_SECONDS" ]; then
            echo "The package manager is still busy after $(gledost_duration "$GLEDOST_APT_WAIT_SECONDS")."
            rm -f "$errors"
            return 75
        fi
        if ! $said; then
            holder=$(grep -oE 'held by process [0-9]+( \([^)]*\))?' "$errors" | head -n 1 || true)
            echo "Another program is installing or updating packages${holder:+ (the lock is $holder)}."
            echo "Waiting for it to finish, for up to $(gledost_duration "$GLEDOST_APT_WAIT_SECONDS")."
            said=true
        fi
        sleep "$GLEDOST_APT_POLL_SECONDS"
    done
}

# Installs whichever of the named Debian packages are missing: as root directly, otherwise
# through sudo. Where neither can work, or the package manager stays busy, it prints the exact
# install line and stops.
gledost_ensure_packages() {
    local missing=() package status=0
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "This is not a Debian or Ubuntu system. Install CMake, a C++17 compiler and Qt 6.4 or"
        echo "later (Widgets and Test), then build with CMake as the README describes."
        exit 1
    fi
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "These packages are missing. Install them as root, then run this again:"
        gledost_install_line "${missing[@]}"
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    { gledost_apt_get update -qq \
        && gledost_apt_get install -y -qq ${GLEDOST_APT_OPTIONS:+"$GLEDOST_APT_OPTIONS"} "${missing[@]}"; } \
        || status=$?
    if [ "$status" -eq 75 ]; then
        echo "Once it has finished, install the packages, then run this again:"
        gledost_install_line "${missing[@]}"
        exit 1
    elif [ "$status" -ne 0 ]; then
        echo "The installation failed. Install the packages by hand, then run this again:"
        gledost_install_line "${missing[@]}"
        exit 1
    fi
}

# As gledost_ensure_packages, for packages whose recommendations are not wanted.
gledost_ensure_packages_without_recommends() {
    GLEDOST_APT_OPTIONS=--no-install-recommends gledost_ensure_packages "$@"
}

# Installs the node packages that a folder's package-lock.json pins, exactly, into another
# folder under the build tree, with npm's cache there too, so nothing lands in the home.
# Usage: gledost_npm_ci SOURCE_FOLDER TARGET_FOLDER
gledost_npm_ci() {
    mkdir -p "$2"
    cp "$1/package.json" "$1/package-lock.json" "$1/.npmrc" "$2/"
    (cd "$2" && npm_config_cache=$PWD/cache npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}

# Configures and builds one of the CMake presets (default, ci, sanitize, release, windows, web or
# web-checked);
# with a second argument, only that target. A Windows or web build folder that was configured
# against another Qt than the cache's (its key changed) is configured afresh: CMake would keep
# the Qt it found first.
gledost_build() {
    local qt='' fresh=()
    case $1 in
        windows) qt=${GLEDOST_QT_WINDOWS:-} ;;
        web | web-checked) qt=${GLEDOST_QT_WEB:-} ;;
    esac
    if [ -n "$qt" ] && [ -e "build-$1/CMakeCache.txt" ] \
        && ! grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "build-$1/CMakeCache.txt"; then
        fresh=(--fresh)
    fi
    cmake --preset "$1" "${fresh[@]}"
    cmake --build --preset "$1" --parallel ${2:+--target "$2"}
}
