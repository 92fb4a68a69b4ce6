# Install rules and the Debian package.
include(GNUInstallDirs)

# Desktop entry, metainfo and icons share one id, VERIDANE_APP_ID (CMakeLists.txt).
# Date of the PROJECT_VERSION release in the metainfo; move it with the version.
set(VERIDANE_RELEASE_DATE "2026-12-15")

set(_veridane_packaging_dir ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/veridane.desktop.in
               ${_veridane_packaging_dir}/${VERIDANE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/veridane.metainfo.xml.in
               ${_veridane_packaging_dir}/${VERIDANE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS veridane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_veridane_packaging_dir}/${VERIDANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_veridane_packaging_dir}/${VERIDANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by tools/imagegen (--app-icon-png) and committed, so the build needs no generator.
foreach(_size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/veridane-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME ${VERIDANE_APP_ID}.png)
endforeach()

# The manual page and Debian's changelog go in gzipped with -9n: -n leaves out the
# name and time stamp, so the package is the same from one build to the next.
# They are made with the program, since installing builds nothing (see below).
set(_veridane_gzipped)
foreach(_doc veridane.1 changelog)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${_doc}.in ${_veridane_packaging_dir}/${_doc} @ONLY)
    add_custom_command(OUTPUT ${_veridane_packaging_dir}/${_doc}.gz
                       COMMAND gzip -9nkf ${_veridane_packaging_dir}/${_doc}
                       DEPENDS ${_veridane_packaging_dir}/${_doc}
                       VERBATIM)
    list(APPEND _veridane_gzipped ${_veridane_packaging_dir}/${_doc}.gz)
endforeach()
add_custom_target(veridane_docs DEPENDS ${_veridane_gzipped})
add_dependencies(veridane veridane_docs)
install(FILES ${_veridane_packaging_dir}/veridane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian keeps the machine-readable copyright and the changelog (changelog.gz, as
# the version has no Debian revision) under the package name; the copyright file
# points to the system's common GPL-3 text instead of carrying it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${_veridane_packaging_dir}/copyright @ONLY)
install(FILES ${_veridane_packaging_dir}/copyright ${_veridane_packaging_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veridane)

# `make install` and cpack take what was built and do not rebuild the whole
# tree first; the package tests rely on this to leave the build alone.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veridane)
set(CPACK_PACKAGE_VENDOR Quenmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop reader for the King James Version of the Bible")
set(CPACK_PACKAGE_DESCRIPTION "\
Veridane shows the books, chapters and verses of the King James Version in a
window shaped like an open book, searches the whole text on every keystroke
and steps verse by verse. The text and pictures are built into the program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quenmark <packages@${VERIDANE_SITE_HOST}>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VERIDANE_SITE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icons are ICO files, read by Qt's qico image plugin; Qt loads it at run
# time, so dpkg-shlibdeps cannot see it. On Debian it ships in libqt5gui5 or libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt${QT_MAJOR_VERSION}gui${QT_MAJOR_VERSION} (>= ${VERIDANE_QT_MINIMUM})")
include(CPack)
