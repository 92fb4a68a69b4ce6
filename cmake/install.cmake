# Install rules and the Debian package.
include(GNUInstallDirs)

# Desktop entry, metainfo and icons share one id, VERIDANE_APP_ID (CMakeLists.txt).
# Date of the PROJECT_VERSION release in the metainfo; move it with the version.
set(VERIDANE_RELEASE_DATE "2026-12-15")

# How the package, desktop entry, metainfo and manual page name the text.
set(_veridane_language_name_en English)
set(_veridane_language_name_es Spanish)
set(VERIDANE_TEXT_LANGUAGE_NAME ${_veridane_language_name_${VERIDANE_TEXT_LANGUAGE}})
if(NOT VERIDANE_TEXT_LANGUAGE_NAME)
    message(FATAL_ERROR "No language name for \"${VERIDANE_TEXT_LANGUAGE}\"")
endif()
if(VERIDANE_TEXT_TITLE MATCHES "Bible$")
    set(VERIDANE_TEXT_SUBJECT "the ${VERIDANE_TEXT_TITLE}")
elseif(VERIDANE_TEXT_LANGUAGE STREQUAL "en")
    set(VERIDANE_TEXT_SUBJECT "the ${VERIDANE_TEXT_TITLE} of the Bible")
else()
    set(VERIDANE_TEXT_SUBJECT "the ${VERIDANE_TEXT_TITLE} Bible in ${VERIDANE_TEXT_LANGUAGE_NAME}")
endif()
string(TOUPPER ${VERIDANE_TEXT} VERIDANE_TEXT_ABBREVIATION)
# The manual's sample searches, which find verses in the text's own language.
if(VERIDANE_TEXT_LANGUAGE STREQUAL "es")
    set(VERIDANE_MAN_SEARCH_EITHER "luz|tinieblas")
    set(VERIDANE_MAN_SEARCH_START "^En el")
else()
    set(VERIDANE_MAN_SEARCH_EITHER "light|darkness")
    set(VERIDANE_MAN_SEARCH_START "^In the")
endif()

# Each text has its own package, and all of them install the same program,
# desktop id, icons and manual page. Each conflicts with and replaces the
# others, so installing one removes the other instead of failing on (or
# silently taking over) its files.
get_property(_veridane_texts CACHE VERIDANE_TEXT PROPERTY STRINGS)
set(_veridane_packages)
foreach(_text IN LISTS _veridane_texts)
    veridane_package_of(${_text} _package)
    list(APPEND _veridane_packages ${_package})
endforeach()
set(_veridane_other_packages ${_veridane_packages})
list(REMOVE_ITEM _veridane_other_packages ${VERIDANE_PACKAGE_NAME})
list(JOIN _veridane_packages ", " VERIDANE_PACKAGES)
list(JOIN _veridane_other_packages ", " VERIDANE_OTHER_PACKAGES)

# Configures a packaging template. A line translated for another language than
# the text's (Key[xx]= in a desktop entry, xml:lang="xx" in metainfo) is left
# out, so each build speaks English and the language of its text. A translated
# element must therefore fit on one line.
function(veridane_configure_localized template output)
    file(READ ${template} _content)
    string(REGEX MATCHALL "(\\[|xml:lang=\")[a-z][a-z][a-z]?(_[A-Z][A-Z])?(\\]=|\")" _tags "${_content}")
    foreach(_tag IN LISTS _tags)
        string(REGEX REPLACE "^(\\[|xml:lang=\")([a-zA-Z_]+).*" "\\2" _language "${_tag}")
        if(NOT _language STREQUAL VERIDANE_TEXT_LANGUAGE)
            string(REPLACE "[" "\\[" _pattern "${_tag}")
            string(REPLACE "]" "\\]" _pattern "${_pattern}")
            string(REGEX REPLACE "\n[^\n]*${_pattern}[^\n]*" "" _content "${_content}")
        endif()
    endforeach()
    string(CONFIGURE "${_content}" _content @ONLY)
    file(WRITE ${output}.tmp "${_content}")
    configure_file(${output}.tmp ${output} COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
endfunction()

set(_veridane_packaging_dir ${PROJECT_BINARY_DIR}/packaging)
veridane_configure_localized(${PROJECT_SOURCE_DIR}/packaging/veridane.desktop.in
                             ${_veridane_packaging_dir}/${VERIDANE_APP_ID}.desktop)
veridane_configure_localized(${PROJECT_SOURCE_DIR}/packaging/veridane.metainfo.xml.in
                             ${_veridane_packaging_dir}/${VERIDANE_APP_ID}.metainfo.xml)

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
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VERIDANE_PACKAGE_NAME})

# `make install` and cpack take what was built and do not rebuild the whole
# tree first; the package tests rely on this to leave the build alone.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VERIDANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR Quenmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop reader for ${VERIDANE_TEXT_SUBJECT}")
set(_veridane_description "\
Veridane shows the books, chapters and verses of the ${VERIDANE_TEXT_TITLE}
in a window shaped like an open book, searches the whole text on every
keystroke and steps verse by verse. The text and pictures are built into
the program.")
string(APPEND _veridane_description "

Each text comes in a package of its own, and installing one removes any
other: ${VERIDANE_PACKAGES}.")
set(CPACK_PACKAGE_DESCRIPTION "${_veridane_description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quenmark <packages@${VERIDANE_SITE_HOST}>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VERIDANE_SITE_URL})
set(CPACK_DEBIAN_PACKAGE_CONFLICTS ${VERIDANE_OTHER_PACKAGES})
set(CPACK_DEBIAN_PACKAGE_REPLACES ${VERIDANE_OTHER_PACKAGES})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icons are ICO files, read by Qt's qico image plugin; Qt loads it at run
# time, so dpkg-shlibdeps cannot see it. On Debian it ships in libqt5gui5 or libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt${QT_MAJOR_VERSION}gui${QT_MAJOR_VERSION} (>= ${VERIDANE_QT_MINIMUM})")
include(CPack)
