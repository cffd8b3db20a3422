# The install step (`cmake --install`) and the packages CPack makes of it.
#
# Linux (FHS, under CMAKE_INSTALL_PREFIX):
#   bin/tavelo                                   the program
#   lib/tavelo/tavelo-sample-server              the sample catalogue, started by the program
#   share/tavelo/sample-catalogue/{media,images} its generated media and pictures
#   share/applications/tavelo.desktop            the desktop entry
#   share/icons/hicolor/<N>x<N>/apps/tavelo.png  the icon
#   share/metainfo/example.tavelo.Tavelo.metainfo.xml   AppStream metadata
#   share/man/man1/tavelo.1.gz, share/doc/tavelo/{copyright,changelog.gz}
# The program finds the server, and the server its media, relative to where
# each is: the build tree and an installed prefix both work.
#
# Windows: tavelo.exe with the Qt libraries and QML modules deployed beside it,
# in an NSIS installer (see the README's Windows section).

include(GNUInstallDirs)

set(TAVELO_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TAVELO_APPSTREAM_ID example.tavelo.Tavelo)

install(TARGETS tavelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  # The sample catalogue: with no origin configured the installed program still opens on it.
  install(TARGETS tavelo-sample-server RUNTIME DESTINATION lib/tavelo)
  get_directory_property(media_dir DIRECTORY ${CMAKE_SOURCE_DIR}/tools/sample-catalogue DEFINITION TAVELO_SAMPLE_MEDIA_DIR)
  get_directory_property(images_dir DIRECTORY ${CMAKE_SOURCE_DIR}/tools/sample-catalogue DEFINITION TAVELO_SAMPLE_IMAGES_DIR)
  # The folders themselves (no trailing slash): .../sample-catalogue/media and .../images.
  install(DIRECTORY ${media_dir} ${images_dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavelo/sample-catalogue)

  # Desktop integration.
  install(FILES ${TAVELO_PACKAGING_DIR}/linux/tavelo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${TAVELO_PACKAGING_DIR}/linux/${TAVELO_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon in the hicolor theme's sizes, scaled from the 256 px logo at build
  # time. No text chunks: the same logo gives the same files.
  find_program(TAVELO_CONVERT convert REQUIRED)
  set(TAVELO_ICON_SIZES 16 22 24 32 48 64 128 256)
  set(icon_outputs)
  foreach(size IN LISTS TAVELO_ICON_SIZES)
    set(icon ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps/tavelo.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps
      COMMAND ${TAVELO_CONVERT} ${CMAKE_SOURCE_DIR}/assets/images/app_logo.png
              -filter Lanczos -resize ${size}x${size} -strip
              -define png:exclude-chunks=date,time ${icon}
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/images/app_logo.png
      VERBATIM)
    list(APPEND icon_outputs ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # The manual page and the Debian changelog, compressed as Debian wants them
  # (-n: no name or time stamp in the archive).
  # The changelog's entry carries the package's version (with the build number).
  find_program(TAVELO_GZIP gzip REQUIRED)
  configure_file(${TAVELO_PACKAGING_DIR}/linux/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
  set(man_page ${CMAKE_BINARY_DIR}/packaging/tavelo.1.gz)
  set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(
    OUTPUT ${man_page} ${changelog}
    COMMAND ${TAVELO_GZIP} -9 -n -c ${TAVELO_PACKAGING_DIR}/linux/tavelo.1 > ${man_page}
    COMMAND ${TAVELO_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${changelog}
    DEPENDS ${TAVELO_PACKAGING_DIR}/linux/tavelo.1 ${CMAKE_BINARY_DIR}/packaging/changelog)
  add_custom_target(tavelo_packaging_files ALL DEPENDS ${icon_outputs} ${man_page} ${changelog})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${TAVELO_PACKAGING_DIR}/linux/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavelo)
elseif(WIN32)
  # Qt's libraries, plugins and the QML modules the program imports, beside tavelo.exe
  # (Qt 6.5 and later, as vcpkg builds it).
  if(COMMAND qt_generate_deploy_qml_app_script)
    qt_generate_deploy_qml_app_script(TARGET tavelo OUTPUT_SCRIPT tavelo_deploy_script NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${tavelo_deploy_script})
  else()
    message(WARNING "This Qt cannot deploy itself (qt_generate_deploy_qml_app_script): run windeployqt on the installed tavelo.exe")
  endif()
  # libmpv is opened at run time: its DLL goes beside the program.
  if(TAVELO_MPV_DLL)
    install(FILES ${TAVELO_MPV_DLL} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endif()

# ---------------------------------------------------------------------------
# CPack: `scripts/package` on Debian, the Windows preset's "package" step there
# ---------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME tavelo)
set(CPACK_PACKAGE_VENDOR "Tavelo")
set(CPACK_PACKAGE_VERSION "${TAVELO_PRODUCT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Tavelo maintainers <maintainers@tavelo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client for a catalogue of films, series and short dramas")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tavelo.example/")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tavelo")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION video)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  # The libraries the binaries link, worked out by dpkg-shlibdeps ...
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # ... and what the program opens itself at run time: libmpv and libcurl
  # (loaded by name), the X11 platform plugin and the QML modules it imports.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libmpv2, libcurl4, qt6-qpa-plugins, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-noto-core")
  # The extended description (CPack puts the summary first, indents the lines
  # and turns the empty line into Debian's paragraph mark).
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavelo is a desktop client for a Vietnamese-language catalogue of films,
series and short vertical dramas: browse the catalogue, watch episodes in
the built-in player (it resumes where you stopped), watch short dramas in a
vertical feed, download episodes for offline viewing and keep a watch
history and a watch-later list.

With no catalogue server configured it opens on a bundled sample catalogue
served on this computer.")
elseif(WIN32)
  set(CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_DISPLAY_NAME "Tavelo")
  set(CPACK_NSIS_PACKAGE_NAME "Tavelo")
  set(CPACK_NSIS_MUI_ICON ${TAVELO_PACKAGING_DIR}/windows/tavelo.ico)
  set(CPACK_NSIS_MUI_UNIICON ${TAVELO_PACKAGING_DIR}/windows/tavelo.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\tavelo.exe")
  set(CPACK_NSIS_URL_INFO_ABOUT "https://tavelo.example/")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_PACKAGE_EXECUTABLES "tavelo" "Tavelo")
  set(CPACK_CREATE_DESKTOP_LINKS "tavelo")
endif()

include(CPack)
