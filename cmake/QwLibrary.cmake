# What every installed library of the project shares: C++20 for whoever
# links it, and as a shared library a versioned name and only the symbols
# marked QW_API (qw/platform/export.h) exported.
function(qw_library target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES
      VERSION ${PROJECT_VERSION} SOVERSION ${QW_SOVERSION}
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # Every symbol a library uses comes from itself or what it links.
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()
