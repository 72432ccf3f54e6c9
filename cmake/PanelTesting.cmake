if(WIN32)
  set(PANEL_MODULE_SUFFIX .gau)
else()
  set(PANEL_MODULE_SUFFIX .so)
endif()

# GoogleTest from the sources Debian's googletest package installs, built by
# us for either preset.
set(PANEL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
if(EXISTS ${PANEL_GTEST_SOURCE}/CMakeLists.txt AND NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${PANEL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# panel_test(<name> SOURCES ... LIBRARIES ...): a GoogleTest program, run by
# ctest natively or under Wine in the Windows preset.
function(panel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBRARIES} gmock gtest_main)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# panel_scenario(<name> <file.pbs> [MODULES a b ...]): runs a scenario on the
# stand-in host against the built module files in a fresh working folder.
function(panel_scenario name file)
  cmake_parse_arguments(S "" "" "MODULES" ${ARGN})
  set(deps)
  foreach(m IN LISTS S_MODULES)
    list(APPEND deps ${m})
  endforeach()
  add_test(NAME scenario.${name}
    COMMAND panelbench run ${file} --modules ${PANEL_MODULE_DIR}
            --workdir ${CMAKE_BINARY_DIR}/scenario-work/${name})
  set_tests_properties(scenario.${name} PROPERTIES LABELS scenario)
endfunction()
