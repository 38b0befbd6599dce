# Finds the SFML the desktop back end is built against: SFML 3 when it is found, otherwise SFML 2
# from 2.5 on. MORVANE_SFML_MAJOR forces one of them. Sets
#   MORVANE_SFML_TARGETS        the SFML targets to link (SFML::Graphics... or sfml-graphics...)
#   MORVANE_SFML_VERSION        the version found, such as 3.0.2 or 2.5.1
#   MORVANE_SFML_VERSION_MAJOR  3 or 2
#   MORVANE_SFML_MINIMUM        the version the installed package asks for: the major and minor found
#   MORVANE_SFML_COMPONENTS     the component names in that major's spelling
set(MORVANE_SFML_MAJOR "" CACHE STRING "The SFML major version to build against: 3, 2, or empty for SFML 3 when found and 2 otherwise")
set_property(CACHE MORVANE_SFML_MAJOR PROPERTY STRINGS "" 2 3)
if(NOT MORVANE_SFML_MAJOR MATCHES "^[23]?$")
    message(FATAL_ERROR "MORVANE_SFML_MAJOR is '${MORVANE_SFML_MAJOR}'; it must be 2, 3 or empty")
endif()

# SFML 3 spells its components with a capital; its version file rejects any 2.x request, and 2.x's
# rejects 3, so each search skips the other major wherever it is installed.
set(MORVANE_SFML3_COMPONENTS Graphics Window Audio System)
set(MORVANE_SFML3_REQUEST 3)
set(MORVANE_SFML2_COMPONENTS graphics window audio system)
set(MORVANE_SFML2_REQUEST 2.5)

if(MORVANE_SFML_MAJOR)
    set(sfml_majors ${MORVANE_SFML_MAJOR})
else()
    set(sfml_majors 3 2)
endif()
unset(MORVANE_SFML_VERSION_MAJOR)
foreach(sfml_major ${sfml_majors})
    find_package(SFML ${MORVANE_SFML${sfml_major}_REQUEST} QUIET COMPONENTS ${MORVANE_SFML${sfml_major}_COMPONENTS})
    if(SFML_FOUND)
        set(MORVANE_SFML_VERSION_MAJOR ${sfml_major})
        break()
    endif()
endforeach()

if(NOT MORVANE_SFML_VERSION_MAJOR)
    set(sfml_seen ${SFML_CONSIDERED_VERSIONS})
    list(REMOVE_DUPLICATES sfml_seen)
    list(JOIN sfml_seen ", " sfml_seen)
    if(NOT sfml_seen)
        set(sfml_seen none)
    endif()
    set(sfml_modules "with the modules graphics, window, audio and system")
    if(MORVANE_SFML_MAJOR STREQUAL "3")
        set(sfml_wanted "MORVANE_SFML_MAJOR is 3, but SFML 3 ${sfml_modules} was not found")
        set(sfml_remedy "Put the prefix SFML 3 is installed in on CMAKE_PREFIX_PATH (`make sfml3` builds one into "
            "build-sfml3/sfml/prefix), or leave MORVANE_SFML_MAJOR empty to use SFML 2.")
    elseif(MORVANE_SFML_MAJOR STREQUAL "2")
        set(sfml_wanted "MORVANE_SFML_MAJOR is 2, but SFML 2.5 or a later 2.x ${sfml_modules} was not found")
        set(sfml_remedy "Debian and Ubuntu: apt-get install libsfml-dev.")
    else()
        set(sfml_wanted "Neither SFML 3 nor SFML 2.5 or a later 2.x ${sfml_modules} was found")
        set(sfml_remedy "Install one (Debian and Ubuntu: apt-get install libsfml-dev) or put the prefix it is "
            "installed in on CMAKE_PREFIX_PATH.")
    endif()
    message(FATAL_ERROR "${sfml_wanted} (SFML versions seen: ${sfml_seen}). " ${sfml_remedy})
endif()

set(MORVANE_SFML_VERSION ${SFML_VERSION})
string(REGEX MATCH "^[0-9]+\\.[0-9]+" MORVANE_SFML_MINIMUM "${SFML_VERSION}")
set(MORVANE_SFML_COMPONENTS ${MORVANE_SFML${MORVANE_SFML_VERSION_MAJOR}_COMPONENTS})
if(MORVANE_SFML_VERSION_MAJOR EQUAL 3)
    set(MORVANE_SFML_TARGETS SFML::Graphics SFML::Window SFML::Audio SFML::System)
else()
    set(MORVANE_SFML_TARGETS sfml-graphics sfml-window sfml-audio sfml-system)
endif()
message(STATUS "Morvane's desktop back end uses SFML ${MORVANE_SFML_VERSION} (${SFML_DIR})")

# Where the SFML libraries are, so that a program installed with the engine finds them again.
list(GET MORVANE_SFML_TARGETS 0 sfml_graphics)
get_target_property(sfml_graphics_file ${sfml_graphics} LOCATION)
get_filename_component(MORVANE_SFML_LIBRARY_DIR "${sfml_graphics_file}" DIRECTORY)
