# Install rules (programs, data, desktop entry, file types, icons) and the Debian package.

set(KIV_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${KIV_DATA_NAME})
# The package, its icon and its file types keep the data folder's name; the desktop entry and the
# AppStream metainfo are named by the application's reverse-domain id, as AppStream asks.
set(KIV_PACKAGE_NAME ${KIV_DATA_NAME})
set(KIV_APP_ID com.kiv_vela.mv_layout_editor)
set(KIV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${KIV_PACKAGE_NAME})

install(TARGETS custom_mv_layout_tool mvlayout mvlayout_sheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/runtime/icon ${PROJECT_SOURCE_DIR}/runtime/logo
        DESTINATION ${KIV_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/runtime/source/custom_mv_layout/setup.ini
        DESTINATION ${KIV_DATA_DIR}/source/custom_mv_layout)
install(FILES ${KIV_QM_FILES} DESTINATION ${KIV_DATA_DIR}/translations)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KIV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KIV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KIV_PACKAGE_NAME}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}/${KIV_PACKAGE_NAME}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${KIV_DOC_DIR})

# Manual pages and the changelog are installed compressed, as Debian wants them (-n: no name or
# time in the gzip header, so the package is reproducible).
find_program(KIV_GZIP gzip)
if(KIV_GZIP)
  set(compressed)
  foreach(page custom_mv_layout_tool mvlayout mvlayout_sheet)
    set(source ${PROJECT_SOURCE_DIR}/packaging/man/${page}.1)
    set(copy ${PROJECT_BINARY_DIR}/packaging/man/${page}.1)
    set(target ${copy}.gz)
    add_custom_command(OUTPUT ${target}
                       COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                       COMMAND ${KIV_GZIP} -9nf ${copy}
                       DEPENDS ${source} VERBATIM)
    install(FILES ${target} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND compressed ${target})
  endforeach()
  set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
                             ${PROJECT_BINARY_DIR}/packaging/changelog
                     COMMAND ${KIV_GZIP} -9nf ${PROJECT_BINARY_DIR}/packaging/changelog
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
  install(FILES ${changelog} DESTINATION ${KIV_DOC_DIR})
  list(APPEND compressed ${changelog})
  add_custom_target(kiv_packaging_files ALL DEPENDS ${compressed})
else()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/man/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          FILES_MATCHING PATTERN "*.1")
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/changelog DESTINATION ${KIV_DOC_DIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KIV_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KIV-VELA")
set(CPACK_PACKAGE_CONTACT "KIV-VELA editor maintainers <maintainers@kiv-vela.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design multiview layouts for SDVoE video receivers")
# Debian shows the description as it is: lines within 80 characters, an empty line as " .".
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "The KIV-VELA Multiview Layout Editor lets installers of SDVoE\n"
       "video-over-IP systems design custom multiview layouts: a monitor\n"
       "resolution and up to 32 windows on it, the top window first. It keeps\n"
       "up to 80 layouts as a grid of cards, edits one at a time on a scaled\n"
       "picture of the monitor, saves the collection as an edit-data file\n"
       "(.mvdata) and exports the layout package (.mvpak) the receivers are\n"
       "given.\n"
       "\n"
       "The package also holds mvlayout, which does the same file work without\n"
       "a screen: dump, build, export, import, a printable sheet and checks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped programs: the Release build carries no debug information, and the symbol tables are
# left out too.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Library dependencies come from the linked libraries (dpkg-shlibdeps); the Japanese texts need a
# CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic")
# Qt's own Japanese texts for its standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
