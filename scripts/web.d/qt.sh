# shellcheck shell=bash
# Qt for WebAssembly, built with Debian's emscripten from the source of the host's own Qt
# package, once, into the same cache as the Windows Qt. Sourced by scripts/web, not run.
# shellcheck source=../qt.d/cache.sh
source "$GLEDOST_ROOT/scripts/qt.d/cache.sh"

# emcc finds its JavaScript helpers (acorn) among Debian's node modules, also where the node
# on the path is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Static, one thread, small; Qt's own copies of the libraries it needs, and nothing the
# program does not use.
GLEDOST_QT_WEB_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF
    -DFEATURE_optimize_size=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF)
for feature in "${GLEDOST_QT_UNUSED_FEATURES[@]}"; do
    GLEDOST_QT_WEB_OPTIONS+=("-DFEATURE_$feature=OFF")
done

# Configures, builds and installs the unpacked Qt source into PREFIX.
gledost_build_web_qt() {
    # Qt's check of the emscripten version looks for the SDK installer's files under $EMSDK;
    # Debian's emscripten has no such SDK, so without one the check is skipped.
    sed -i 's/^function(_qt_test_emscripten_version)$/&\n    if(NOT DEFINED ENV{EMSDK})\n        return()\n    endif()/' \
        cmake/QtPublicWasmToolchainHelpers.cmake
    grep -q 'NOT DEFINED ENV{EMSDK}' cmake/QtPublicWasmToolchainHelpers.cmake
    # At start Qt asks the browser for the clipboard permissions' states and drops the answers;
    # WebKit, which knows neither permission, rejects both, and the page then shows two
    # unhandled rejections. Nothing uses the answers, so the asking is left out.
    local clipboard=src/plugins/platforms/wasm/qwasmclipboard.cpp
    sed -i 's/^\( *\)initClipboardPermissions();$/\1{}/' "$clipboard"
    if grep -q 'initClipboardPermissions();' "$clipboard"; then
        echo "Qt's clipboard still asks for its permissions: $clipboard" >&2
        return 1
    fi
    # Qt's web platform links three faces of its own (DejaVu Sans and Sans Mono, Vera), a
    # quarter of the page's weight; the program embeds the faces it draws with, so Qt's are
    # left out, and the fonts Qt then finds are the program's alone.
    local platform=src/plugins/platforms/wasm/CMakeLists.txt
    sed -i '/^set(wasmfonts_resource_files$/,/^)$/d;/^qt_internal_add_resource(QWasmIntegrationPlugin "wasmfonts"$/,/^)$/d' \
        "$platform"
    if grep -q 'wasmfonts' "$platform"; then
        echo "Qt's web platform still links its own faces: $platform" >&2
        return 1
    fi
    mkdir build && cd build
    gledost_qt_step configure.log cmake .. -G Ninja "${GLEDOST_QT_WEB_OPTIONS[@]}" \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$1"
    gledost_qt_step build.log cmake --build . --parallel
    gledost_qt_step install.log cmake --install .
}

# Prints the folder of a Qt for WebAssembly that matches today's options and emscripten.
gledost_web_qt() {
    { printf '%s\n' "${GLEDOST_QT_WEB_OPTIONS[@]}"; emcc --version | head -n 1; } \
        | gledost_cached_qt wasm WebAssembly gledost_build_web_qt
}
