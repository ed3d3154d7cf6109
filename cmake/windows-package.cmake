# The Windows deliverables: an installer (NSIS, in Bulgarian, from our own template in
# cmake/nsis) and a portable ZIP whose one folder runs where it is unpacked.
set(CPACK_GENERATOR NSIS64 ZIP)
set(CPACK_PACKAGE_FILE_NAME gledost-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY gledost)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY gledost)
set(CPACK_NSIS_PACKAGE_NAME "ИТ - гледост на текст")
set(CPACK_NSIS_DISPLAY_NAME "ИТ - гледост на текст")
set(CPACK_NSIS_INSTALLED_ICON_NAME gledost.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/gledost.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/gledost.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "https://www.example.org")
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
