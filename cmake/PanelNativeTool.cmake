# panel_native_tool(<name>): the build tool in tools/<name>, a native program
# in either preset; the cross build builds it with the host's compiler as a
# separate project. Sets, in the caller's scope, PANEL_TOOL (the program to
# run) and PANEL_TOOL_DEP (what a command that runs it depends on).
include_guard(GLOBAL)

function(panel_native_tool name)
  set(program ${CMAKE_BINARY_DIR}/tools/${name}/${name})
  if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    ExternalProject_Add(${name}_build
      SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/${name}
      BINARY_DIR ${CMAKE_BINARY_DIR}/tools/${name}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -G Ninja
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${program})
    set(PANEL_TOOL ${program} PARENT_SCOPE)
    # The program file as well as the build step: a changed table rebuilds
    # the program, whose output must then be made again.
    set(PANEL_TOOL_DEP ${name}_build ${program} PARENT_SCOPE)
  else()
    add_subdirectory(${CMAKE_SOURCE_DIR}/tools/${name} ${CMAKE_BINARY_DIR}/tools/${name})
    set(PANEL_TOOL $<TARGET_FILE:${name}> PARENT_SCOPE)
    set(PANEL_TOOL_DEP ${name} PARENT_SCOPE)
  endif()
endfunction()
