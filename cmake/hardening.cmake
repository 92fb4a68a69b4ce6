# Compiler and linker hardening for optimised builds, as Debian's own packages
# get it from dpkg-buildflags. Included once at the top, before any target, so
# every target of the tree gets it from here.
#
# A packager's CFLAGS, CXXFLAGS and LDFLAGS win: a feature they already set,
# on or off, is left to them. Sanitizer and fuzz builds bring their own
# instrumentation and stay as they are.
include(CheckCXXCompilerFlag)

set(VERIDANE_HARDENED OFF)
if(VERIDANE_SANITIZE OR VERIDANE_FUZZ OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

# Only optimised configurations: _FORTIFY_SOURCE does nothing without -O.
set(_veridane_optimised "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>>")

# Adds compile flags unless the packager's flags already mention `pattern`.
function(_veridane_harden_compile pattern)
    if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}" MATCHES "${pattern}")
        foreach(flag IN LISTS ARGN)
            add_compile_options("$<${_veridane_optimised}:${flag}>")
        endforeach()
    endif()
endfunction()

# The same for a flag the compiler may not know (older compilers, other CPUs).
function(_veridane_harden_if_supported pattern flag)
    string(MAKE_C_IDENTIFIER "VERIDANE_HAS${flag}" _result)
    check_cxx_compiler_flag(${flag} ${_result})
    if(${_result})
        _veridane_harden_compile("${pattern}" ${flag})
    endif()
endfunction()

_veridane_harden_compile("-f(no-)?stack-protector" -fstack-protector-strong)
_veridane_harden_compile("_FORTIFY_SOURCE" -D_FORTIFY_SOURCE=2)
_veridane_harden_if_supported("-f(no-)?stack-clash-protection" -fstack-clash-protection)
_veridane_harden_if_supported("-fcf-protection" -fcf-protection)

set(_veridane_ld_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS}")
if(NOT _veridane_ld_flags MATCHES "relro")
    add_link_options("$<${_veridane_optimised}:LINKER:-z,relro>")
endif()
if(NOT _veridane_ld_flags MATCHES "(-z,? ?now|-z,lazy|-z lazy)")
    add_link_options("$<${_veridane_optimised}:LINKER:-z,now>")
endif()

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    set(VERIDANE_HARDENED ON)
endif()
