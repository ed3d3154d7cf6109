# Qt for Windows, cross-built with MinGW-w64 from the source of the host's own Qt package, once,
# into a cache outside the checkout. Sourced by scripts/windows, not run.

# What the program uses stays on (widgets, accessibility, the Windows and offscreen platforms,
# PNG and ICO images); what it does not use is left out to keep the build short.
GLEDOST_QT_OPTIONS=(-release -shared -xplatform win32-g++ -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-feature-sql -no-feature-network -no-feature-concurrent
    -no-feature-xml -no-feature-printsupport -no-feature-vulkan -no-feature-direct2d
    -no-feature-directwrite3 -no-feature-tabletevent -no-feature-androiddeployqt
    -qt-zlib -qt-libpng -no-libjpeg -no-gif -ico -qt-freetype -qt-harfbuzz -qt-pcre
    -qt-doubleconversion)

# Makes the deb-src entries that 'apt-get source' needs, derived from the machine's own
# package sources, unless there are some already.
gledost_ensure_source_entries() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    local stanzas="" file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        stanzas+=$(sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$file")$'\n\n'
    done
    if [ -e /etc/apt/sources.list ]; then
        stanzas+=$(sed -n 's/^deb /deb-src /p' /etc/apt/sources.list)$'\n'
    fi
    echo "Adding source package entries next to the machine's own package sources."
    if [[ $stanzas == *Types:* ]]; then
        printf '%s' "$stanzas" | "${sudo[@]}" tee /etc/apt/sources.list.d/gledost-src.sources >/dev/null
    else
        printf '%s' "$stanzas" | "${sudo[@]}" tee /etc/apt/sources.list.d/gledost-src.list >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
}

# The cache key: the Qt source version, the options and the compiler, so a change of any of
# them builds Qt again.
gledost_qt_key() {
    {
        dpkg-query -W -f='${Version}' qt6-base-dev
        printf '%s\n' "${GLEDOST_QT_OPTIONS[@]}"
        x86_64-w64-mingw32-g++-posix --version | head -n 1
    } | sha256sum | cut -c1-16
}

# Prints the folder of a Qt for Windows that matches today's key, building it first when the
# cache has none.
gledost_mingw_qt() {
    local cache=${GLEDOST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gledost}
    local prefix
    prefix=$cache/qt-mingw-$(gledost_qt_key)
    if [ -e "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    gledost_ensure_source_entries >&2
    local work version
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    echo "Building Qt $version for Windows into $prefix (once; later runs reuse it)." >&2
    (
        set -e
        cd "$work"
        apt-get source -qq "qt6-base=$version" >/dev/null
        cd qt6-base-*/
        mkdir build && cd build
        ../configure "${GLEDOST_QT_OPTIONS[@]}" -qt-host-path /usr -prefix "$prefix" -- \
            -G Ninja -DCMAKE_TOOLCHAIN_FILE="$GLEDOST_ROOT/cmake/mingw-w64-x86_64.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 \
            || { tail -n 40 configure.log; exit 1; }
        cmake --build . --parallel >build.log 2>&1 || { tail -n 40 build.log; exit 1; }
        cmake --install . >install.log 2>&1 || { tail -n 40 install.log; exit 1; }
    ) >&2 || { echo "Building Qt for Windows failed; its logs are in $work." >&2; return 1; }
    touch "$prefix/.complete"
    rm -rf "$work"
    echo "$prefix"
}
