# The layer libraries and the helpers shared by the executable, the tests and the
# benchmarks.
#
# The layers, lowest first: each folder's library and the folder itself. A layer's library
# is built from its folder; it sees (can include) only its own folder and those of the
# layers below it, and links the library just below it, so an include that points up the
# order does not build. tests/architecture checks the same order on the source tree.
set(BRIMLOW_LAYER_FOLDERS engine platform base core services monetisation social ui gameplay)
set(BRIMLOW_LAYERS engine platform zorvo_base zorvo_core zorvo_services zorvo_monetisation zorvo_social zorvo_ui
    brimlow_game)

# Collects the C++ sources of the given folders (relative to the project root).
function(collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Makes a folder under the build tree whose entries link to the given project folders:
# a target whose include root it is sees those folders and no others.
function(make_include_root out name)
  set(root "${CMAKE_BINARY_DIR}/layer-includes/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# add_layer_library(FOLDER [EXCLUDE regex]): the library of one layer folder, of its
# sources less those matching EXCLUDE.
function(add_layer_library folder)
  cmake_parse_arguments(L "" "EXCLUDE" "" ${ARGN})
  list(FIND BRIMLOW_LAYER_FOLDERS ${folder} index)
  if(index LESS 0)
    message(FATAL_ERROR "${folder} is not a layer folder")
  endif()
  list(GET BRIMLOW_LAYERS ${index} name)
  math(EXPR count "${index} + 1")
  list(SUBLIST BRIMLOW_LAYER_FOLDERS 0 ${count} sees)
  collect_sources(sources ${folder})
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  make_include_root(root ${name} ${sees})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${root}")
  if(index GREATER 0)
    math(EXPR below "${index} - 1")
    list(GET BRIMLOW_LAYERS ${below} below_library)
    target_link_libraries(${name} PUBLIC ${below_library})
  endif()
endfunction()

# link_layers(target [WINDOW]): links every layer into an executable, and with
# WINDOW the SDL window backend too. Types register themselves with the engine's type
# registry from static initialisers, so every object file of the layers must be kept,
# referenced or not.
function(link_layers target)
  cmake_parse_arguments(L "WINDOW" "" "" ${ARGN})
  # Highest first, the order in which the layers link each other, so that each archive
  # is named once.
  set(layers ${BRIMLOW_LAYERS})
  list(REVERSE layers)
  if(L_WINDOW)
    list(PREPEND layers engine_sdl)
  endif()
  foreach(layer IN LISTS layers)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
    # The layers also reach the target through each other without the feature.
    set_target_properties(${target} PROPERTIES LINK_LIBRARY_OVERRIDE_${layer} WHOLE_ARCHIVE)
  endforeach()
endfunction()
