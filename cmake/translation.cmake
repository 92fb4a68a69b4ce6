# The interface in the language of the text compiled in. A build for a text
# in another language than English carries the program's catalogue for it,
# compiled from resources/translations/veridane_<language>.ts, and Qt's own
# (qtbase_<language>.qm); an English build carries none and shows the source
# texts. After changing a text, refresh the catalogues from the sources and
# the configured forms, then translate what lupdate marks unfinished:
#   lupdate src <build>/src/forms -locations none -ts resources/translations/veridane_es.ts

# lrelease and lupdate; needed only where a catalogue is compiled in.
macro(veridane_find_linguist)
    if(VERIDANE_TEXT_LANGUAGE STREQUAL "en")
        find_package(Qt${QT_MAJOR_VERSION}LinguistTools QUIET)
    else()
        find_package(Qt${QT_MAJOR_VERSION}LinguistTools REQUIRED)
    endif()
endmacro()

# Qt's translations folder, as the Qt built with reports it.
function(veridane_qt_translations_dir out)
    if(QT_MAJOR_VERSION STREQUAL "6")
        set(dir "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
    else()
        get_target_property(qmake Qt5::qmake IMPORTED_LOCATION)
        execute_process(COMMAND ${qmake} -query QT_INSTALL_TRANSLATIONS
                        OUTPUT_VARIABLE dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(veridane_add_translation target)
    veridane_find_linguist()
    if(VERIDANE_TEXT_LANGUAGE STREQUAL "en")
        return()
    endif()
    set(ts ${PROJECT_SOURCE_DIR}/resources/translations/veridane_${VERIDANE_TEXT_LANGUAGE}.ts)
    if(NOT EXISTS ${ts})
        message(FATAL_ERROR "No interface catalogue for \"${VERIDANE_TEXT_LANGUAGE}\": ${ts} is missing")
    endif()
    veridane_qt_translations_dir(qt_dir)
    set(VERIDANE_QT_QM ${qt_dir}/qtbase_${VERIDANE_TEXT_LANGUAGE}.qm)
    if(NOT EXISTS ${VERIDANE_QT_QM})
        message(FATAL_ERROR "Qt's own catalogue ${VERIDANE_QT_QM} is missing: install Debian's "
                            "qttranslations5-l10n (Qt 5) or qt6-translations-l10n (Qt 6)")
    endif()
    if(QT_MAJOR_VERSION STREQUAL "6")
        qt6_add_translation(qm_files ${ts})
    else()
        qt5_add_translation(qm_files ${ts})
    endif()
    set(VERIDANE_QM ${qm_files})
    set(qrc ${PROJECT_BINARY_DIR}/resources/translations.qrc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/translations/translations.qrc.in ${qrc} @ONLY)
    # The catalogue is a source too, so it is compiled before the resource.
    target_sources(${target} PRIVATE ${qrc} ${qm_files})
    target_compile_definitions(${target} PRIVATE VERIDANE_INTERFACE_TRANSLATED)
    message(STATUS "Interface catalogues compiled in: ${ts}, ${VERIDANE_QT_QM}")
endfunction()
