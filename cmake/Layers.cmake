# The layer rule, held by the build: engine/ sees neither the game nor the
# hosts (desktop/, android/), the game sees neither the hosts nor SDL, and
# the Android host sees no SDL.
#  - Each layer has an include root of its own in the build tree that holds
#    only that layer's folder (a link to it), so "engine/..." resolves from
#    the engine root while "Classes/..." or "desktop/..." do not (and
#    "android/..." only from the Android host's own root).
#  - The game's root also holds stand-ins for every SDL header that stop the
#    compile with a message, so <SDL.h> and <SDL2/SDL.h> fail in game code.
# tests/layers.cmake proves both with compiles that must fail.
set(POMEREL_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer-roots)

# The include root of `layer`: a folder holding only a link to it.
function(pomerel_layer_root layer out)
  set(root ${POMEREL_LAYER_ROOTS}/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# A folder of SDL header names that each stop the compile.
function(pomerel_no_sdl_root out)
  set(root ${POMEREL_LAYER_ROOTS}/no-sdl)
  set(headers)
  foreach(sdl SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    get_target_property(dirs ${sdl} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
      file(GLOB found ${dir}/SDL*.h ${dir}/SDL2/SDL*.h)
      list(APPEND headers ${found})
    endforeach()
  endforeach()
  list(APPEND headers SDL.h)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    foreach(place ${root}/${name} ${root}/SDL2/${name})
      if(NOT EXISTS ${place})
        file(WRITE ${place} "#error \"game code does not use SDL: draw, play and read through engine/ (CONVENTIONS.md, Layers)\"\n")
      endif()
    endforeach()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()
