# The outside libraries of the XML gauges, compiled from Debian's source
# packages in every build (native, Windows, fuzz), so that each build runs the
# same code at the same version with its own compiler and flags:
#   panel::pugixml  XML documents
#   panel::mspack   cabinet archives (libmspack's decompressor for them only)
# The sources are fetched once into PANEL_DEBIAN_SOURCES by
# fetch-debian-sources.sh, which leaves the machine's package sources alone.
include_guard(GLOBAL)

get_filename_component(_panel_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(PANEL_DEBIAN_SOURCES ${_panel_root}/build/debian-sources CACHE PATH
    "Debian source packages of the outside libraries, shared by every build")
set(_panel_source_packages pugixml libmspack)

execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fetch-debian-sources.sh ${PANEL_DEBIAN_SOURCES}
          ${_panel_source_packages}
  RESULT_VARIABLE _fetch_status)
if(NOT _fetch_status EQUAL 0)
  message(FATAL_ERROR "The Debian source packages ${_panel_source_packages} could not be "
                      "fetched into ${PANEL_DEBIAN_SOURCES}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/fetch-debian-sources.sh)
foreach(pkg IN LISTS _panel_source_packages)
  file(STRINGS ${PANEL_DEBIAN_SOURCES}/${pkg}.version _version LIMIT_COUNT 1)
  string(TOUPPER ${pkg} _upper)
  set(PANEL_${_upper}_DEBIAN_VERSION ${_version})
endforeach()
message(STATUS "Outside libraries from Debian's source packages: pugixml "
               "${PANEL_PUGIXML_DEBIAN_VERSION}, libmspack ${PANEL_LIBMSPACK_DEBIAN_VERSION}")

# Their own code is not held to our warnings: -w keeps -Werror from failing a
# build on a warning a newer compiler finds in it.
set(_pugixml ${PANEL_DEBIAN_SOURCES}/pugixml/src)
add_library(panel_pugixml STATIC ${_pugixml}/pugixml.cpp)
target_include_directories(panel_pugixml SYSTEM PUBLIC ${_pugixml})
target_compile_options(panel_pugixml PRIVATE -w)
add_library(panel::pugixml ALIAS panel_pugixml)

# Only mspack.h is public: the library's own headers (system.h, macros.h ...)
# have names that would shadow ours on an include path.
set(_mspack ${PANEL_DEBIAN_SOURCES}/libmspack/mspack)
set(_mspack_public ${CMAKE_BINARY_DIR}/outside/mspack/include)
configure_file(${_mspack}/mspack.h ${_mspack_public}/mspack.h COPYONLY)
include(CheckTypeSize)
check_type_size(off_t PANEL_SIZEOF_OFF_T)
add_library(panel_mspack STATIC ${_mspack}/system.c ${_mspack}/cabd.c ${_mspack}/lzxd.c
                                ${_mspack}/mszipd.c ${_mspack}/qtmd.c)
target_include_directories(panel_mspack PRIVATE ${_mspack})
target_include_directories(panel_mspack SYSTEM PUBLIC ${_mspack_public})
# No default system: the library has no file functions of its own, so every
# byte it reads comes through the system that our reader gives it.
target_compile_definitions(panel_mspack PRIVATE MSPACK_NO_DEFAULT_SYSTEM HAVE_INTTYPES_H=1
                                               HAVE_LIMITS_H=1 SIZEOF_OFF_T=${PANEL_SIZEOF_OFF_T})
target_compile_options(panel_mspack PRIVATE -w)
add_library(panel::mspack ALIAS panel_mspack)
