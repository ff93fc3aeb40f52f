# Layers the build enforces. Each library compiles against a view of the
# public headers: a folder in the build tree holding links to its own
# headers only. A library sees its view and the views of the libraries it
# links, so a header of a higher layer is simply not found: a core source
# that includes "qw/platform/ui.h" fails to compile.

# Makes `target`'s view from the given headers (paths below include/).
function(qw_header_view target)
  set(view ${PROJECT_BINARY_DIR}/header_views/${target})
  file(REMOVE_RECURSE ${view})
  foreach(h IN LISTS ARGN)
    get_filename_component(dir ${view}/${h} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/include/${h} ${view}/${h} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${view}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()

# Every library `target` links, directly or through others.
function(qw_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(libs "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(l IN LISTS libs)
      # $<BUILD_INTERFACE:x> and $<LINK_ONLY:x> name x.
      string(REGEX REPLACE "^\\$<(BUILD_INTERFACE|LINK_ONLY):(.*)>$" "\\2" l "${l}")
      list(APPEND todo ${l})
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when `target` links any of the given libraries.
function(qw_refuse_links target)
  qw_link_closure(${target} closure)
  foreach(lib IN LISTS ARGN)
    if(lib IN_LIST closure)
      message(FATAL_ERROR "${target} must not link ${lib} (it links: ${closure})")
    endif()
  endforeach()
endfunction()
