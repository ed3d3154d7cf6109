# What a MinGW-built program needs beside it to run on a Windows machine with nothing else
# installed: Qt's libraries and the two plug-ins the window uses, the compiler's run-time
# libraries, and Qt's Bulgarian strings. windeployqt does this on a Windows host; this works
# from a cross-build too. Everything installed is stripped.

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
        message(FATAL_ERROR "The compiler does not know where ${dll} is")
    endif()
    install(FILES ${dll_path} DESTINATION .)
endforeach()

# The text panel's context menu in Bulgarian; the program looks for it in its own folder.
find_file(GLEDOST_QTBASE_BG qtbase_bg.qm
    PATHS /usr/share/qt6/translations ${QT6_INSTALL_PREFIX}/translations
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT GLEDOST_QTBASE_BG)
    message(FATAL_ERROR "qtbase_bg.qm not found: install qt6-translations-l10n")
endif()
install(FILES ${GLEDOST_QTBASE_BG} DESTINATION translations)
# The same beside the built program and tests, so that the tests meet it where users do.
add_custom_command(TARGET gledost POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GLEDOST_QTBASE_BG}
            $<TARGET_FILE_DIR:gledost>/translations/qtbase_bg.qm)

if(CMAKE_STRIP)
    install(CODE "
        file(GLOB_RECURSE binaries \"\${CMAKE_INSTALL_PREFIX}/*.dll\" \"\${CMAKE_INSTALL_PREFIX}/*.exe\")
        foreach(binary IN LISTS binaries)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()")
endif()
