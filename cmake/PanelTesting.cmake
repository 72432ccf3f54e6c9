if(WIN32)
  set(PANEL_MODULE_SUFFIX .gau)
else()
  set(PANEL_MODULE_SUFFIX .so)
endif()

# The native build whose traces the Windows scenarios are compared with.
set(PANEL_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build/native CACHE PATH "native build folder")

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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# panel_scenario(<name> <file.pbs> [AGREE] [MODULES a b ...]): runs a scenario
# on the stand-in host against the built module files in a fresh working
# folder. AGREE: in the Windows preset, a second test runs it on the native
# build too and compares both traces line by line.
function(panel_scenario name file)
  cmake_parse_arguments(S "AGREE" "" "MODULES" ${ARGN})
  add_test(NAME scenario.${name}
    COMMAND panelbench run ${file} --modules ${PANEL_MODULE_DIR}
            --workdir ${CMAKE_BINARY_DIR}/scenario-work/${name})
  set_tests_properties(scenario.${name} PROPERTIES LABELS scenario)
  if(S_AGREE AND WIN32)
    add_test(NAME agree.${name}
      COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/compare-traces.sh ${file}
              ${PANEL_NATIVE_BUILD} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/agree-work/${name})
    set_tests_properties(agree.${name} PROPERTIES LABELS agree SKIP_RETURN_CODE 77)
  endif()
endfunction()

# panel_host_window_lock(<test>...): the sound devices take the host's window
# by its class name ("FS98MAIN"), and under Wine every test process shares one
# desktop: two sound tests at once could each find the other's window, which
# goes away when that test ends. These tests take turns, as the offset-server
# ones do.
function(panel_host_window_lock)
  if(PANEL_WINDOWS)
    set_tests_properties(${ARGN} PROPERTIES RESOURCE_LOCK host_window)
  endif()
endfunction()

# panel_run_test(<name> <code> <text> <program> [args...]): runs a program of
# this build, under Wine in the Windows preset, and holds it to its exit code
# and to a text its output must contain.
function(panel_run_test name code text)
  add_test(NAME ${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/expect-run.sh ${code} ${text}
            ${CMAKE_CROSSCOMPILING_EMULATOR} -- ${ARGN})
endfunction()
