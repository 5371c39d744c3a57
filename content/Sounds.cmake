# Sounds: content/sounds/recipes.py lists every music loop and effect and
# synthesises each as WAV; lame encodes it as MP3 into Sounds/bgm/ or
# Sounds/se/. lame writes the gapless header that lets the decoder drop the
# encoder's padding, so music loops repeat without a pause; sox is the
# fallback when lame is missing (the loops then have a short gap).
find_program(LAME lame)
if(LAME)
  set(mp3_encoder ${LAME} --quiet -b 96)
else()
  find_program(SOX sox REQUIRED)
  message(WARNING "content: lame not found, encoding with sox; music loops will pause briefly at their seam")
  set(mp3_encoder ${SOX})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/GeneratorList.cmake)
set(SOUND_DIR ${CMAKE_CURRENT_SOURCE_DIR}/sounds)
file(GLOB SOUND_SOURCES CONFIGURE_DEPENDS ${SOUND_DIR}/*.py ${SOUND_DIR}/pomerel_sound/*.py)
content_generator_list(sound_lines ${SOUND_DIR}/recipes.py "${SOUND_SOURCES}")

set(wav_dir ${CMAKE_CURRENT_BINARY_DIR}/wav)
set(sound_outputs)
foreach(line ${sound_lines})
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 folder)
  list(GET fields 1 name)
  get_filename_component(stem ${name} NAME_WE)
  set(wav ${wav_dir}/${stem}.wav)
  set(output ${POMEREL_RESOURCES_DIR}/Sounds/${folder}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${wav_dir} ${POMEREL_RESOURCES_DIR}/Sounds/${folder}
    COMMAND ${Python3_EXECUTABLE} -B ${SOUND_DIR}/recipes.py make ${name} ${wav}
    COMMAND ${mp3_encoder} ${wav} ${output}
    DEPENDS ${SOUND_SOURCES}
    COMMENT "Synthesising ${folder}/${name}" VERBATIM)
  list(APPEND sound_outputs ${output})
endforeach()

add_custom_target(content_sounds DEPENDS ${sound_outputs})
add_dependencies(content content_sounds)
