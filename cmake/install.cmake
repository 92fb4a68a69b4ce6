# Install rules and the Debian package.
include(GNUInstallDirs)

# Desktop entry, metainfo and icons share one id, VERIDANE_APP_ID (CMakeLists.txt).
# Date of the PROJECT_VERSION release in the metainfo; move it with the version.
set(VERIDANE_RELEASE_DATE "2026-12-15")
# One package holds every text compiled in.
set(VERIDANE_PACKAGE_NAME veridane)

# "a", "a and b", "a, b and c", with the given word for "and".
function(veridane_join_phrase out conjunction)
    set(items ${ARGN})
    list(LENGTH items count)
    if(count GREATER 1)
        list(POP_BACK items last)
        list(JOIN items ", " phrase)
        set(phrase "${phrase} ${conjunction} ${last}")
    else()
        set(phrase "${items}")
    endif()
    set(${out} "${phrase}" PARENT_SCOPE)
endfunction()

# Fills lines of at most `width` characters with the words of `text`, the
# first line after `first`, the others after `rest`.
function(veridane_wrap out width first rest text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE " " ";" words "${text}")
    set(wrapped "")
    set(line "${first}")
    set(empty TRUE)
    foreach(word IN LISTS words)
        string(REPLACE "<semicolon>" ";" word "${word}")
        string(LENGTH "${line} ${word}" length)
        if(empty)
            string(APPEND line "${word}")
            set(empty FALSE)
        elseif(length GREATER width)
            string(APPEND wrapped "${line}\n")
            set(line "${rest}${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    string(APPEND wrapped "${line}")
    set(${out} "${wrapped}" PARENT_SCOPE)
endfunction()

# How the package, desktop entry, metainfo and manual page name the texts:
# "the King James Version, the World English Bible and the Reina Valera 1909",
# in Spanish "King James Version, World English Bible y Reina Valera 1909".
# At start the reader shows the first Spanish text where Spanish comes first
# among the user's languages, and otherwise the first English one (failing
# that, the first text).
list(LENGTH VERIDANE_TEXTS VERIDANE_TEXT_COUNT)
set(_veridane_the_titles)
set(VERIDANE_TEXTS_KEYWORDS "")
foreach(_text IN LISTS VERIDANE_TEXTS)
    set(_title "${VERIDANE_TEXT_TITLE_${_text}}")
    list(APPEND _veridane_the_titles "the ${_title}")
    string(TOUPPER ${_text} _abbreviation)
    string(APPEND VERIDANE_TEXTS_KEYWORDS "${_title};${_abbreviation};")
    set(_language ${VERIDANE_TEXT_LANGUAGE_${_text}})
    if(NOT DEFINED _veridane_start_${_language})
        set(_veridane_start_${_language} ${_text})
    endif()
endforeach()
if(NOT DEFINED _veridane_start_en)
    list(GET VERIDANE_TEXTS 0 _veridane_start_en)
endif()
veridane_join_phrase(VERIDANE_TEXTS_EN and ${_veridane_the_titles})
veridane_join_phrase(VERIDANE_TEXTS_ES y ${VERIDANE_TEXT_TITLES})
list(JOIN VERIDANE_TEXT_TITLES ", " _veridane_title_list)
set(VERIDANE_SUMMARY "desktop Bible reader: ${_veridane_title_list}")
string(LENGTH "${VERIDANE_SUMMARY}" _length)
if(_length GREATER 80)
    # Debian's limit for a synopsis.
    string(TOUPPER "${VERIDANE_TEXTS}" _abbreviations)
    string(REPLACE ";" ", " _abbreviations "${_abbreviations}")
    set(VERIDANE_SUMMARY "desktop Bible reader: ${_abbreviations}")
endif()

# What the package, the metainfo and the manual page say of the texts and of
# the interface's language, in English and in Spanish. Every build carries the
# Spanish interface; only a build of several texts has the chooser.
set(VERIDANE_INTERFACE_EN "The interface follows the desktop's language: Spanish when \
Spanish comes first among the user's languages, English otherwise.")
set(VERIDANE_INTERFACE_ES "La interfaz sigue el idioma del escritorio: en español \
cuando el español va primero entre los idiomas del usuario, y en inglés si no.")
set(VERIDANE_START_EN "")
set(VERIDANE_START_ES "")
set(VERIDANE_MAN_START "")
if(VERIDANE_TEXT_COUNT GREATER 1)
    set(VERIDANE_HOLDS_EN "It holds ${VERIDANE_TEXTS_EN}. A chooser on the left page \
switches between them while reading and keeps the book, chapter and verse; \
the choice lasts until the window is closed.")
    set(VERIDANE_HOLDS_ES "Incluye los textos ${VERIDANE_TEXTS_ES}. Un selector en la \
página izquierda cambia de texto durante la lectura sin perder el libro, el capítulo \
ni el versículo; la elección dura hasta cerrar la ventana.")
    set(VERIDANE_MAN_CHOOSER "
The
.B Text:
chooser on the left page (Alt+T) switches between them while reading and keeps
the place: the same book, chapter and verse is shown in the other text, or the
nearest verse before it where that text has none, and a search under way is
run again on the other text.
The choice lasts until the window is closed.")
    set(VERIDANE_TEXT_NOUN_EN texts)
    set(VERIDANE_TEXT_NOUN_ES "Los textos")
    set(VERIDANE_MAN_CHOSEN "text and verse")
    set(VERIDANE_MAN_VIEWS "or the whole chapter around it, or the same verse in every text")
    set(VERIDANE_MAN_PICK "a text, a")
    set(_en "${VERIDANE_TEXT_TITLE_${_veridane_start_en}}")
    if(DEFINED _veridane_start_es AND NOT _veridane_start_es STREQUAL _veridane_start_en)
        set(_es "${VERIDANE_TEXT_TITLE_${_veridane_start_es}}")
        set(VERIDANE_START_EN "The text shown at start follows the same languages: the \
${_es} for Spanish, the ${_en} for English and every other language.")
        set(VERIDANE_START_ES "El texto que se muestra al empezar sigue los mismos \
idiomas: ${_es} para el español; ${_en} para el inglés y los demás idiomas.")
    else()
        set(VERIDANE_START_EN "The text shown at start is the ${_en}.")
        set(VERIDANE_START_ES "Al empezar se muestra el texto ${_en}.")
    endif()
    # The manual page puts each sentence on a line of its own.
    set(VERIDANE_MAN_START "\n${VERIDANE_START_EN}")
    string(PREPEND VERIDANE_START_EN " ")
    string(PREPEND VERIDANE_START_ES " ")
    set(VERIDANE_PUBLIC_DOMAIN "The texts of ${VERIDANE_TEXTS_EN} are in the public domain.")
else()
    set(VERIDANE_HOLDS_EN "It holds ${VERIDANE_TEXTS_EN}.")
    set(VERIDANE_HOLDS_ES "Incluye el texto ${VERIDANE_TEXTS_ES}.")
    set(VERIDANE_MAN_CHOOSER "")
    set(VERIDANE_TEXT_NOUN_EN text)
    set(VERIDANE_TEXT_NOUN_ES "El texto")
    set(VERIDANE_MAN_CHOSEN verse)
    set(VERIDANE_MAN_VIEWS "or the whole chapter around it")
    set(VERIDANE_MAN_PICK "a")
    set(VERIDANE_PUBLIC_DOMAIN "The text of ${VERIDANE_TEXTS_EN} is in the public domain.")
endif()
# The manual's sample searches find verses in the text an English desktop starts with.
if(VERIDANE_TEXT_LANGUAGE_${_veridane_start_en} STREQUAL "es")
    set(VERIDANE_MAN_SEARCH_EITHER "luz|tinieblas")
    set(VERIDANE_MAN_SEARCH_START "^En el")
else()
    set(VERIDANE_MAN_SEARCH_EITHER "light|darkness")
    set(VERIDANE_MAN_SEARCH_START "^In the")
endif()
veridane_wrap(VERIDANE_CHANGELOG_ENTRY 76 "  * " "    " "First release: a reader for \
${VERIDANE_TEXTS_EN} in one window shaped like an open book, with browsing by book, \
chapter and verse, search by regular expression on every keystroke, stepping by verse \
and chapter, copying with the reference, and zoom. The interface is in English, or in \
Spanish where Spanish comes first among the desktop's languages.")
if(VERIDANE_TEXT_COUNT GREATER 1)
    veridane_wrap(_entry 76 "  * " "    " "A chooser switches between the texts while \
reading and keeps the place.")
    string(APPEND VERIDANE_CHANGELOG_ENTRY "\n${_entry}")
endif()

set(_veridane_packaging_dir ${PROJECT_BINARY_DIR}/packaging)
# Every build speaks English and Spanish, so the entries keep both.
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
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VERIDANE_PACKAGE_NAME})

# `make install` and cpack take what was built and do not rebuild the whole
# tree first; the package tests rely on this to leave the build alone.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VERIDANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR Quenmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VERIDANE_SUMMARY}")
veridane_wrap(_veridane_about 72 "" "" "Veridane shows the books, chapters and \
verses of the Bible in a window shaped like an open book, searches the whole text \
on every keystroke and steps verse by verse. ${VERIDANE_HOLDS_EN} The ${VERIDANE_TEXT_NOUN_EN} and \
pictures are built into the program.")
veridane_wrap(_veridane_interface 72 "" "" "${VERIDANE_INTERFACE_EN}${VERIDANE_START_EN}")
set(CPACK_PACKAGE_DESCRIPTION "${_veridane_about}\n\n${_veridane_interface}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quenmark <packages@${VERIDANE_SITE_HOST}>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VERIDANE_SITE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icons are ICO files, read by Qt's qico image plugin; Qt loads it at run
# time, so dpkg-shlibdeps cannot see it. On Debian it ships in libqt5gui5 or libqt6gui6.
# The window's scale for the desktop's font uses Qt's private interface,
# which holds only for the Qt it was built with: Debian names that Qt's
# interface in a virtual package.
set(_veridane_qt_version ${Qt${QT_MAJOR_VERSION}Core_VERSION})
if(QT_MAJOR_VERSION STREQUAL "5")
    string(REPLACE "." "-" _veridane_qt_abi "qtbase-abi-${_veridane_qt_version}")
else()
    set(_veridane_qt_abi "qt6-base-abi (= ${_veridane_qt_version})")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt${QT_MAJOR_VERSION}gui${QT_MAJOR_VERSION} (>= ${VERIDANE_QT_MINIMUM}), ${_veridane_qt_abi}")
# Reading aloud speaks through speech-dispatcher with espeak-ng's voices,
# which Qt reaches through a plugin loaded at run time; flite's plugin
# speaks English where speech-dispatcher is missing.
if(QT_MAJOR_VERSION STREQUAL "5")
    set(_veridane_speech_plugins "qtspeech5-speechd-plugin, qtspeech5-flite-plugin")
else()
    set(_veridane_speech_plugins "qt6-speech-speechd-plugin, qt6-speech-flite-plugin")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "${_veridane_speech_plugins}, speech-dispatcher, speech-dispatcher-espeak-ng, espeak-ng")
include(CPack)
