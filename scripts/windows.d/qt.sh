# shellcheck shell=bash
# Qt for Windows, cross-built with MinGW-w64 from the source of the host's own Qt package, once,
# into a cache outside the checkout. Sourced by scripts/windows, not run.
# shellcheck source=../qt.d/cache.sh
source "$GLEDOST_ROOT/scripts/qt.d/cache.sh"

# What the program uses stays on (widgets, accessibility, the Windows and offscreen platforms,
# PNG and ICO images); what it does not use is left out to keep the build short.
GLEDOST_QT_OPTIONS=(-release -shared -xplatform win32-g++ -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-feature-sql -no-feature-network -no-feature-concurrent
    -no-feature-xml -no-feature-printsupport -no-feature-vulkan -no-feature-direct2d
    -no-feature-directwrite3 -no-feature-tabletevent -no-feature-androiddeployqt
    -qt-zlib -qt-libpng -no-libjpeg -no-gif -ico -qt-freetype -qt-harfbuzz -qt-pcre
    -qt-doubleconversion "${GLEDOST_QT_UNUSED_FEATURES[@]/#/-no-feature-}")

# Configures, builds and installs the unpacked Qt source into PREFIX.
gledost_build_mingw_qt() {
    mkdir build && cd build
    gledost_qt_step configure.log ../configure "${GLEDOST_QT_OPTIONS[@]}" -qt-host-path /usr \
        -prefix "$1" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$GLEDOST_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    gledost_qt_step build.log cmake --build . --parallel
    gledost_qt_step install.log cmake --install .
}

# Prints the folder of a Qt for Windows that matches today's options and compiler.
gledost_mingw_qt() {
    { printf '%s\n' "${GLEDOST_QT_OPTIONS[@]}"; x86_64-w64-mingw32-g++-posix --version | head -n 1; } \
        | gledost_cached_qt mingw Windows gledost_build_mingw_qt
}
