# The Qt toolkit to build with: 5 (the default) or 6, chosen with
# -DQT_MAJOR_VERSION=6. Targets link the versionless Qt:: targets, so this is
# the one place that names a version.
set(QT_MAJOR_VERSION 5 CACHE STRING "Qt major version to build with: 5 or 6")
set_property(CACHE QT_MAJOR_VERSION PROPERTY STRINGS 5 6)
if(QT_MAJOR_VERSION STREQUAL "5")
    set(VERIDANE_QT_MINIMUM 5.15)
elseif(QT_MAJOR_VERSION STREQUAL "6")
    set(VERIDANE_QT_MINIMUM 6.2)
else()
    message(FATAL_ERROR "QT_MAJOR_VERSION must be 5 or 6, not '${QT_MAJOR_VERSION}'")
endif()

# Qt 6 keeps QRegExp, whose meaning the search keeps, in Core5Compat.
macro(veridane_find_qt)
    set(_veridane_qt_components ${ARGN})
    if(QT_MAJOR_VERSION STREQUAL "6" AND Core IN_LIST _veridane_qt_components)
        list(APPEND _veridane_qt_components Core5Compat)
    endif()
    find_package(Qt${QT_MAJOR_VERSION} ${VERIDANE_QT_MINIMUM} REQUIRED
                 COMPONENTS ${_veridane_qt_components})
endmacro()

# The toolkit's private interface, which sets its global scale at run time.
# Call after veridane_find_qt(Gui ...).
macro(veridane_find_qt_gui_private)
    set(VERIDANE_QT_GUI_PRIVATE Qt${QT_MAJOR_VERSION}::GuiPrivate)
    if(NOT TARGET ${VERIDANE_QT_GUI_PRIVATE})
        message(FATAL_ERROR "${VERIDANE_QT_GUI_PRIVATE} is missing: install "
                            "qtbase5-private-dev (Qt 5) or qt6-base-private-dev (Qt 6)")
    endif()
endmacro()
