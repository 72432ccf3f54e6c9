# panel_add_subdirectories(<cache-variable> <doc>): adds every folder beside
# the calling CMakeLists.txt that has a CMakeLists.txt of its own. The cache
# variable, when not empty, names the only folders to add (a private build).
function(panel_add_subdirectories variable doc)
  set(${variable} "" CACHE STRING "${doc}")
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    get_filename_component(name ${dir} NAME)
    if(${variable} AND NOT name IN_LIST ${variable})
      continue()
    endif()
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
