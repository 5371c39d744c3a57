# The layer rule, held by the build: engine/ sees neither the game nor the
# hosts (desktop/, android/), the game sees neither the hosts nor SDL, and
# the Android host sees no SDL.
#  - Each layer has an include root of its own in the build tree that holds
#    only that layer's folder (a link to it), so "engine/..." resolves from
#    the engine root while "Classes/..." or "desktop/..." do not (and
#    "android/..." only from the Android host's own root).
#  - The game's root also holds stand-ins that stop the compile with a
#    message for every SDL header (<SDL.h>, <SDL2/SDL.h>), for the libraries
#    only the engine's sources use (<sqlite3.h>, <tinyxml2.h>) and for the
#    engine's internal headers below.
# tests/layers.cmake proves all of it with compiles that must fail.
set(POMEREL_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer-roots)

# The engine's internals: its SDL backends and the shells desktop/ wires the
# game into. The engine, desktop/ and the tests include them; neither game
# code nor the Android host compiles with one (the phone's main runs the
# window loop through the public engine/platform/WindowRun.h). Every other
# header of engine/ is public. A new engine header that only backends or
# shells need belongs here.
set(POMEREL_ENGINE_INTERNALS
  audio/SdlAudio.h
  render/SdlRenderer.h
  render/CanvasDrawing.h
  render/CanvasTextures.h
  render/SoftwareBlending.h
  render/CanvasScaler.h
  render/Damage.h
  render/Placement.h
  render/PngDecoding.h
  render/PngPicture.h
  render/WindowSurfacePresenter.h
  platform/SdlWindowSystem.h
  platform/WindowSystem.h
  platform/WindowDriver.h
  platform/HeadlessDriver.h
  platform/ShellHooks.h
  platform/ShellInput.h
  platform/StopSignals.h)
# Libraries behind the engine that the game reaches only through it.
set(POMEREL_ENGINE_LIBRARY_HEADERS sqlite3.h tinyxml2.h)

# The include root of `layer`: a folder holding only a link to it.
function(pomerel_layer_root layer out)
  set(root ${POMEREL_LAYER_ROOTS}/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Writes a header at `place` that stops the compile with `why`.
function(pomerel_stop_header place why)
  if(NOT EXISTS ${place})
    file(WRITE ${place} "#error \"${why}\"\n")
  endif()
endfunction()

# A folder of header names that each stop the compile: SDL's, the engine's
# libraries' and the engine's internals (for the game and the Android host).
function(pomerel_stops_root out)
  set(root ${POMEREL_LAYER_ROOTS}/stops)
  # Made afresh, so a header taken off the list of internals is usable at once.
  file(REMOVE_RECURSE ${root}/engine)
  foreach(name ${POMEREL_ENGINE_LIBRARY_HEADERS})
    pomerel_stop_header(${root}/${name} "game code does not use ${name}: save and read lists through engine/ (CONVENTIONS.md, Layers)")
  endforeach()
  foreach(internal ${POMEREL_ENGINE_INTERNALS})
    pomerel_stop_header(${root}/engine/${internal} "engine/${internal} is internal to the engine and its shells (cmake/Layers.cmake, CONVENTIONS.md)")
  endforeach()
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
      pomerel_stop_header(${place} "game code does not use SDL: draw, play and read through engine/ (CONVENTIONS.md, Layers)")
    endforeach()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()
