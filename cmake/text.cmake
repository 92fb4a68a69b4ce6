# The one scripture text compiled into this build. Each is imported by
# tools/import/import_text.py and committed under resources/data.
set(VERIDANE_TEXT kjv CACHE STRING "The text compiled in: kjv, web or rv1909")
set_property(CACHE VERIDANE_TEXT PROPERTY STRINGS kjv web rv1909)

# Each text's Debian package: "veridane" holds the KJV, as it always has.
function(veridane_package_of text out)
    if(text STREQUAL "kjv")
        set(${out} veridane PARENT_SCOPE)
    else()
        set(${out} veridane-${text} PARENT_SCOPE)
    endif()
endfunction()

if(VERIDANE_TEXT STREQUAL "kjv" OR VERIDANE_TEXT STREQUAL "web")
    set(VERIDANE_TEXT_LANGUAGE en)
elseif(VERIDANE_TEXT STREQUAL "rv1909")
    set(VERIDANE_TEXT_LANGUAGE es)
else()
    message(FATAL_ERROR "VERIDANE_TEXT is \"${VERIDANE_TEXT}\"; choose kjv, web or rv1909")
endif()
veridane_package_of(${VERIDANE_TEXT} VERIDANE_PACKAGE_NAME)
set(VERIDANE_TEXT_XML ${PROJECT_SOURCE_DIR}/resources/data/${VERIDANE_TEXT}.xml)

# The title is the file's own BIBLE NAME, so it is written in one place only.
file(READ ${VERIDANE_TEXT_XML} _veridane_xml_head LIMIT 512)
if(NOT _veridane_xml_head MATCHES "<BIBLE NAME=\"([^\"]+)\"")
    message(FATAL_ERROR "${VERIDANE_TEXT_XML} names no BIBLE")
endif()
set(VERIDANE_TEXT_TITLE ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VERIDANE_TEXT_XML})
message(STATUS "Text compiled in: ${VERIDANE_TEXT_TITLE} (${VERIDANE_TEXT})")
