# The interface's languages besides English. Every build carries, for each,
# the program's catalogue, compiled from resources/translations/veridane_<language>.ts,
# and Qt's own (qtbase_<language>.qm); start-up installs the pair that the
# desktop's languages ask for. After changing a text, refresh the catalogues
# from the sources and the configured forms, then translate what lupdate
# marks unfinished:
#   lupdate src <build>/src/forms -locations none -ts resources/translations/veridane_es.ts
#   lupdate src <build>/src/forms -locations none -pluralonly -ts resources/translations/plurals/veridane_en.ts
set(VERIDANE_INTERFACE_LANGUAGES es)

# lrelease and lupdate.
macro(veridane_find_linguist)
    find_package(Qt${QT_MAJOR_VERSION}LinguistTools REQUIRED)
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

# The program's catalogue for language (a path below resources/translations,
# without "veridane_" for the plain ones), compiled; its path goes to out.
function(veridane_compile_catalogue out language)
    if(language MATCHES "/")
        set(ts ${PROJECT_SOURCE_DIR}/resources/translations/${language}.ts)
    else()
        set(ts ${PROJECT_SOURCE_DIR}/resources/translations/veridane_${language}.ts)
    endif()
    if(NOT EXISTS ${ts})
        message(FATAL_ERROR "No interface catalogue for \"${language}\": ${ts} is missing")
    endif()
    # A name of our own: Qt's function keeps the file's name in "qm".
    if(QT_MAJOR_VERSION STREQUAL "6")
        qt6_add_translation(_veridane_qm ${ts})
    else()
        qt5_add_translation(_veridane_qm ${ts})
    endif()
    set(${out} ${_veridane_qm} PARENT_SCOPE)
endfunction()

function(veridane_add_translation target)
    veridane_find_linguist()
    veridane_qt_translations_dir(qt_dir)
    set(VERIDANE_QM_FILES "")
    set(qm_files)
    foreach(language IN LISTS VERIDANE_INTERFACE_LANGUAGES)
        veridane_compile_catalogue(qm ${language})
        set(qt_qm ${qt_dir}/qtbase_${language}.qm)
        if(NOT EXISTS ${qt_qm})
            message(FATAL_ERROR "Qt's own catalogue ${qt_qm} is missing: install Debian's "
                                "qttranslations5-l10n (Qt 5) or qt6-translations-l10n (Qt 6)")
        endif()
        list(APPEND qm_files ${qm})
        string(APPEND VERIDANE_QM_FILES
               "        <file alias=\"veridane_${language}.qm\">${qm}</file>\n"
               "        <file alias=\"qtbase_${language}.qm\">${qt_qm}</file>\n")
    endforeach()
    # English needs only its plural forms ("1 verse", "2 verses"): the
    # sources give the rest. lupdate -pluralonly refreshes them.
    veridane_compile_catalogue(qm plurals/veridane_en)
    list(APPEND qm_files ${qm})
    string(APPEND VERIDANE_QM_FILES "        <file alias=\"veridane_en.qm\">${qm}</file>\n")
    set(qrc ${PROJECT_BINARY_DIR}/resources/translations.qrc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/translations/translations.qrc.in ${qrc} @ONLY)
    # The catalogues are sources too, so they are compiled before the resource.
    target_sources(${target} PRIVATE ${qrc} ${qm_files})
    message(STATUS "Interface languages compiled in: en (the sources), ${VERIDANE_INTERFACE_LANGUAGES}")
endfunction()
