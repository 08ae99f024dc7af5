# tunescout_library_headers(<target> PUBLIC <header>...)
#
# What a library lets other targets include. Those that link <target> reach
# the listed public headers as "<folder>/<header>" and nothing else of the
# source tree, so a layer cannot include a header of a layer it does not link.
# The library's own sources reach every header of their folder the same way.
# Both views are folders of symbolic links in the build tree.
function(tunescout_library_headers target)
  cmake_parse_arguments(ARG "" "" "PUBLIC" ${ARGN})
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(views "${PROJECT_BINARY_DIR}/headers/${target}")
  file(REMOVE_RECURSE "${views}")  # links to files only: their targets stay
  file(MAKE_DIRECTORY "${views}/public/${folder}" "${views}/own/${folder}")
  foreach(header IN LISTS ARG_PUBLIC)
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
      message(FATAL_ERROR "${target}: the public header ${header} does not exist")
    endif()
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${views}/public/${folder}/${header}" SYMBOLIC)
  endforeach()
  file(GLOB own CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(header IN LISTS own)
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${views}/own/${folder}/${header}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${views}/public" PRIVATE "${views}/own")
endfunction()
