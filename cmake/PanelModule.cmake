# add_gauge_module(<name>
#     SOURCES <files...>           gauge logic and records of the module
#     [LIBRARIES <targets...>]     subsystem libraries the module links
#     [ART <art-table>]            bitmap table name known to the artwork generator
#     [DEF <file.def>]             export names (Windows)
#     [RESOURCES <file.rc>...]     further resource scripts (Windows)
#     [VERSION_STRINGS <Key=Value>...]  extra keys of the version record
#     [OUTPUT_SUBDIR <dir>]        e.g. terrainradar/legacy
#     [FILE_NAME <base>]           file name without suffix (default <name>)
#     [DESCRIPTION <text>])
#
# Builds <name>_objects (the module's code, for in-process tests) and the module
# file itself: <base>.gau on Windows, <base>.so natively, under build/*/modules.

# The artwork generator is a native program in either preset.
include(PanelNativeTool)
if(NOT DEFINED PANEL_ARTGEN)
  panel_native_tool(artgen)
  set(PANEL_ARTGEN ${PANEL_TOOL})
  set(PANEL_ARTGEN_DEP ${PANEL_TOOL_DEP})
endif()

# The artwork generator draws table `art` into `dir` (its bitmaps and the
# resource script naming them).
function(panel_draw_bitmaps name art dir)
  add_custom_command(
    OUTPUT ${dir}/bitmaps.rc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${PANEL_ARTGEN} ${art} ${dir}
    DEPENDS ${PANEL_ARTGEN_DEP}
    COMMENT "Drawing the bitmaps of ${name}")
endfunction()

# panel_module_runtime(<target>): what every Windows module file carries
# beside its records (frame/src/module_runtime.cpp): the release of the
# runtime's records at unload, with the entry point that runs after the
# runtime's own and the wrapped first locks of its static mutexes.
function(panel_module_runtime target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/frame/src/module_runtime.cpp)
  target_link_options(${target} PRIVATE -Wl,--entry=_panel_module_entry@12
    -Wl,--wrap=pthread_mutex_lock,--wrap=pthread_mutex_trylock,--wrap=pthread_mutex_timedlock)
endfunction()

function(add_gauge_module name)
  cmake_parse_arguments(M "" "ART;DEF;OUTPUT_SUBDIR;FILE_NAME;DESCRIPTION"
                        "SOURCES;LIBRARIES;RESOURCES;VERSION_STRINGS" ${ARGN})
  if(NOT M_FILE_NAME)
    set(M_FILE_NAME ${name})
  endif()
  if(NOT M_DESCRIPTION)
    set(M_DESCRIPTION "${M_FILE_NAME} gauge module")
  endif()
  set(outdir ${PANEL_MODULE_DIR})
  if(M_OUTPUT_SUBDIR)
    set(outdir ${PANEL_MODULE_DIR}/${M_OUTPUT_SUBDIR})
  endif()

  add_library(${name}_objects OBJECT ${M_SOURCES})
  target_link_libraries(${name}_objects PUBLIC frame platform common ${M_LIBRARIES})

  if(PANEL_WINDOWS)
    add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
    panel_module_runtime(${name})
    set(rc_sources)
    # Version record, with the module's own keys.
    set(version_keys "")
    foreach(kv IN LISTS M_VERSION_STRINGS)
      string(FIND "${kv}" "=" eq)
      string(SUBSTRING "${kv}" 0 ${eq} key)
      math(EXPR after "${eq} + 1")
      string(SUBSTRING "${kv}" ${after} -1 value)
      string(REPLACE "\\" "\\\\" value "${value}")
      string(APPEND version_keys "            VALUE \"${key}\", \"${value}\\0\"\n")
    endforeach()
    set(MODULE_FILE_NAME ${M_FILE_NAME})
    set(MODULE_DESCRIPTION ${M_DESCRIPTION})
    set(MODULE_VERSION_KEYS "${version_keys}")
    configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc @ONLY)
    list(APPEND rc_sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
    if(M_ART)
      panel_draw_bitmaps(${name} ${M_ART} ${CMAKE_CURRENT_BINARY_DIR}/${name}_art)
      list(APPEND rc_sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_art/bitmaps.rc)
    endif()
    target_sources(${name} PRIVATE ${rc_sources} ${M_RESOURCES})
    if(M_DEF)
      target_sources(${name} PRIVATE ${M_DEF})
    endif()
    # The import library is named after the target: builds of one module
    # that share a file name must not share it.
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${M_FILE_NAME}
      ARCHIVE_OUTPUT_NAME ${name}
      RUNTIME_OUTPUT_DIRECTORY ${outdir} LIBRARY_OUTPUT_DIRECTORY ${outdir})
    target_link_libraries(${name} PRIVATE frame platform common ${M_LIBRARIES})
    # What ships carries neither debug information nor a symbol table (the
    # loader and the host use the export table only): both move to
    # NAME.gau.debug beside the file, which the file names (its debug link),
    # so a crash address can still be read against the very build that
    # shipped (cmake/crash-address.sh).
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> $<TARGET_FILE:${name}>.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${name}>.debug
              $<TARGET_FILE:${name}>
      VERBATIM)
  else()
    add_library(${name} MODULE $<TARGET_OBJECTS:${name}_objects>)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${M_FILE_NAME}
      LIBRARY_OUTPUT_DIRECTORY ${outdir})
    target_link_libraries(${name} PRIVATE frame platform common ${M_LIBRARIES})
    if(M_ART)
      # A shared object carries no resources: the bitmaps the Windows build
      # embeds lie beside it, in NAME.bitmaps/, where the renderer reads them.
      panel_draw_bitmaps(${name} ${M_ART} ${outdir}/${M_FILE_NAME}.bitmaps)
      add_custom_target(${name}_bitmaps DEPENDS ${outdir}/${M_FILE_NAME}.bitmaps/bitmaps.rc)
      add_dependencies(${name} ${name}_bitmaps)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY PANEL_MODULES ${name})
endfunction()
