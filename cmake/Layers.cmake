# Helpers shared by the layer libraries, the executable, the tests and the benchmarks.

# Collects the C++ sources of the given folders (relative to the project root).
function(brimlow_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the layers into an executable. Types register themselves with the engine's
# type registry from static initialisers, so every object file of the layers must be
# kept, referenced or not.
function(brimlow_link_layers target)
  target_link_libraries(${target} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,zorvo>"
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,platform>"
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine>")
  # The layers also reach the target through each other without the feature.
  set_target_properties(${target} PROPERTIES
    LINK_LIBRARY_OVERRIDE_zorvo WHOLE_ARCHIVE
    LINK_LIBRARY_OVERRIDE_platform WHOLE_ARCHIVE
    LINK_LIBRARY_OVERRIDE_engine WHOLE_ARCHIVE)
endfunction()
