# Install rules (programs, data, desktop entry, file types, icons) and the Debian package.

set(KIV_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${KIV_DATA_NAME})
set(KIV_APP_ID kiv-mv-layout-editor)

install(TARGETS custom_mv_layout_tool mvlayout mvlayout_sheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/runtime/icon ${PROJECT_SOURCE_DIR}/runtime/logo
        DESTINATION ${KIV_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/runtime/source/custom_mv_layout/setup.ini
        DESTINATION ${KIV_DATA_DIR}/source/custom_mv_layout)
install(FILES ${KIV_QM_FILES} DESTINATION ${KIV_DATA_DIR}/translations)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KIV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KIV_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}/${KIV_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KIV_APP_ID})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KIV-VELA")
set(CPACK_PACKAGE_CONTACT "KIV-VELA editor maintainers <maintainers@kiv-vela.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "KIV-VELA Multiview Layout Editor")
set(CPACK_PACKAGE_DESCRIPTION
    "Designs custom multiview layouts for SDVoE receivers, keeps them as edit-data files (.mvdata) and exports layout packages (.mvpak).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Library dependencies come from the linked libraries (dpkg-shlibdeps); the Japanese texts need a
# CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic")
# Qt's own Japanese texts for its standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
