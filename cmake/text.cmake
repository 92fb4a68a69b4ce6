# The scripture texts compiled into this build, in the order the chooser
# lists them. Each is imported by tools/import/import_text.py and committed
# under resources/data. For each text <id> this sets
#   VERIDANE_TEXT_XML_<id>       the XML it is packed from
#   VERIDANE_TEXT_TITLE_<id>     the file's own BIBLE NAME
#   VERIDANE_TEXT_LANGUAGE_<id>  its language, as a QLocale name (en, es)
# and VERIDANE_TEXT_TITLES, the titles in order.
set(VERIDANE_KNOWN_TEXTS kjv web rv1909)
set(VERIDANE_TEXTS "${VERIDANE_KNOWN_TEXTS}" CACHE STRING
    "The texts compiled in, in the chooser's order: any of kjv, web and rv1909")
if(DEFINED CACHE{VERIDANE_TEXT})
    message(WARNING "VERIDANE_TEXT is gone; every build holds the texts of VERIDANE_TEXTS "
                    "(now \"${VERIDANE_TEXTS}\")")
    unset(VERIDANE_TEXT CACHE)
endif()

set(_veridane_language_kjv en)
set(_veridane_language_web en)
set(_veridane_language_rv1909 es)

if(NOT VERIDANE_TEXTS)
    message(FATAL_ERROR "VERIDANE_TEXTS is empty; choose some of: ${VERIDANE_KNOWN_TEXTS}")
endif()
set(_veridane_seen)
set(VERIDANE_TEXT_TITLES)
foreach(_text IN LISTS VERIDANE_TEXTS)
    if(NOT _text IN_LIST VERIDANE_KNOWN_TEXTS)
        message(FATAL_ERROR "VERIDANE_TEXTS names \"${_text}\"; choose among: ${VERIDANE_KNOWN_TEXTS}")
    endif()
    if(_text IN_LIST _veridane_seen)
        message(FATAL_ERROR "VERIDANE_TEXTS names \"${_text}\" twice")
    endif()
    list(APPEND _veridane_seen ${_text})
    set(_xml ${PROJECT_SOURCE_DIR}/resources/data/${_text}.xml)
    # The title is the file's own BIBLE NAME, so it is written in one place only.
    file(READ ${_xml} _head LIMIT 512)
    if(NOT _head MATCHES "<BIBLE NAME=\"([^\"]+)\"")
        message(FATAL_ERROR "${_xml} names no BIBLE")
    endif()
    set(VERIDANE_TEXT_XML_${_text} ${_xml})
    set(VERIDANE_TEXT_TITLE_${_text} "${CMAKE_MATCH_1}")
    set(VERIDANE_TEXT_LANGUAGE_${_text} ${_veridane_language_${_text}})
    list(APPEND VERIDANE_TEXT_TITLES "${CMAKE_MATCH_1}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_xml})
endforeach()
list(JOIN VERIDANE_TEXT_TITLES ", " _veridane_titles)
message(STATUS "Texts compiled in: ${_veridane_titles}")
