# The layer rule (cmake/Layers.cmake) as tests: each probe in layer_probes/
# is compiled with exactly the include paths of the layer its name starts
# with (engine_, game_, android_). "*_allowed" probes must compile (so the
# paths are right and the headers exist); every other probe includes what its
# layer may not see and must fail to compile for that reason. The Android host's probes need a JDK, like the host.
file(GLOB probes CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/layer_probes/*.cpp)
foreach(probe ${probes})
  get_filename_component(name ${probe} NAME_WE)
  if(name MATCHES "^engine_")
    set(layer pomerel_engine)
  elseif(name MATCHES "^android_")
    if(NOT TARGET pomerel_android)
      continue()
    endif()
    set(layer pomerel_android)
  else()
    set(layer pomerel_game)
  endif()
  add_test(NAME layer_${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
      "-I$<JOIN:$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>,;-I>" ${probe}
    COMMAND_EXPAND_LISTS)
  set_tests_properties(layer_${name} PROPERTIES LABELS unit)
  if(NOT name MATCHES "_allowed$")
    # Refused by the layer: a stop header's message, or a header outside the
    # layer's roots. Any other failure (a probe that does not parse) fails.
    set_tests_properties(layer_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "error: #error \"[^\n]*(CONVENTIONS.md|cmake/Layers.cmake)|fatal error: [^\n]*: No such file or directory")
  endif()
endforeach()

# Relative paths would walk around the include roots.
add_test(NAME layer_no_relative_includes
  COMMAND sh -c "! grep -rnE '^#[[:space:]]*include[[:space:]]*[\"<][.][.]/' engine Classes android desktop tests benchmarks fuzzing"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(layer_no_relative_includes PROPERTIES LABELS unit)

# The scene graph draws and measures through render/, never through SDL.
add_test(NAME layer_scene_graph_without_sdl
  COMMAND sh -c "! grep -rnE '^#[[:space:]]*include[[:space:]]*[\"<]SDL' engine/scene"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(layer_scene_graph_without_sdl PROPERTIES LABELS unit)
