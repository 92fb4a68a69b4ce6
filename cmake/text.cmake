# The one scripture text compiled into this build. Each is imported by
# tools/import/import_text.py and committed under resources/data.
set(VERIDANE_TEXT kjv CACHE STRING "The text compiled in: kjv, web or rv1909")
set_property(CACHE VERIDANE_TEXT PROPERTY STRINGS kjv web rv1909)

if(VERIDANE_TEXT STREQUAL "kjv")
    set(VERIDANE_TEXT_LANGUAGE en)
    set(VERIDANE_PACKAGE_NAME veridane)
elseif(VERIDANE_TEXT STREQUAL "web")
    set(VERIDANE_TEXT_LANGUAGE en)
    set(VERIDANE_PACKAGE_NAME veridane-web)
elseif(VERIDANE_TEXT STREQUAL "rv1909")
    set(VERIDANE_TEXT_LANGUAGE es)
    set(VERIDANE_PACKAGE_NAME veridane-rv1909)
else()
    message(FATAL_ERROR "VERIDANE_TEXT is \"${VERIDANE_TEXT}\"; choose kjv, web or rv1909")
endif()
set(VERIDANE_TEXT_XML ${PROJECT_SOURCE_DIR}/resources/data/${VERIDANE_TEXT}.xml)

# The title is the file's own BIBLE NAME, so it is written in one place only.
file(READ ${VERIDANE_TEXT_XML} _veridane_xml_head LIMIT 512)
if(NOT _veridane_xml_head MATCHES "<BIBLE NAME=\"([^\"]+)\"")
    message(FATAL_ERROR "${VERIDANE_TEXT_XML} names no BIBLE")
endif()
set(VERIDANE_TEXT_TITLE ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VERIDANE_TEXT_XML})
message(STATUS "Text compiled in: ${VERIDANE_TEXT_TITLE} (${VERIDANE_TEXT})")
