# Pictures: content/art/draw.py lists every picture and writes each as SVG;
# rsvg-convert renders it. Files go to Images/<name>; sheet frames are packed
# by sheetpack into Images/image.plist + Images/image.png. A picture with
# words is listed once more per other language ("en/<name>"): its file goes
# to Images/en/<name>, and the English sheet Images/en/image.plist +
# image.png holds every frame, the English one where a frame has words.
include(${CMAKE_CURRENT_LIST_DIR}/GeneratorList.cmake)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)
file(GLOB ART_SOURCES CONFIGURE_DEPENDS ${ART_DIR}/*.py ${ART_DIR}/pomerel/*.py)
content_generator_list(picture_lines ${ART_DIR}/draw.py "${ART_SOURCES}")

set(svg_dir ${CMAKE_CURRENT_BINARY_DIR}/svg)
set(frame_dir ${CMAKE_CURRENT_BINARY_DIR}/frames)
set(picture_outputs)
set(frame_outputs)
set(english_frames)
foreach(line ${picture_lines})
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 kind)
  list(GET fields 1 name)
  string(REPLACE "/" "__" flat ${name})
  set(svg ${svg_dir}/${flat}.svg)
  if(kind STREQUAL "frame")
    set(output ${frame_dir}/${name})
    if(name MATCHES "^en/(.*)$")
      list(APPEND english_frames ${CMAKE_MATCH_1})
    else()
      list(APPEND frame_outputs ${output})
    endif()
  else()
    set(output ${POMEREL_RESOURCES_DIR}/Images/${name})
    list(APPEND picture_outputs ${output})
  endif()
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${svg_dir} ${output_dir}
    COMMAND ${Python3_EXECUTABLE} -B ${ART_DIR}/draw.py svg ${name} ${svg}
    COMMAND ${RSVG_CONVERT} ${svg} -o ${output}
    DEPENDS ${ART_SOURCES}
    COMMENT "Drawing ${name}" VERBATIM)
endforeach()

# One sheet from its list of frame pictures, in Images/ (Japanese) or in a
# language's folder under it.
function(content_sheet language_folder frames)
  if(language_folder STREQUAL "")
    set(frame_list ${CMAKE_CURRENT_BINARY_DIR}/frames.txt)
    set(sheet_folder ${POMEREL_RESOURCES_DIR}/Images)
  else()
    set(frame_list ${CMAKE_CURRENT_BINARY_DIR}/frames_${language_folder}.txt)
    set(sheet_folder ${POMEREL_RESOURCES_DIR}/Images/${language_folder})
  endif()
  string(REPLACE ";" "\n" frame_list_text "${frames}")
  file(WRITE ${frame_list}.in "${frame_list_text}\n")
  configure_file(${frame_list}.in ${frame_list} COPYONLY)
  set(sheet_list ${sheet_folder}/image.plist)
  set(sheet_picture ${sheet_folder}/image.png)
  add_custom_command(OUTPUT ${sheet_list} ${sheet_picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sheet_folder}
    COMMAND $<TARGET_FILE:sheetpack> ${sheet_list} ${sheet_picture} ${frame_list}
    DEPENDS sheetpack ${frames} ${frame_list}
    COMMENT "Packing the sprite sheet ${language_folder}" VERBATIM)
  set(sheet_outputs ${sheet_outputs} ${sheet_list} ${sheet_picture} PARENT_SCOPE)
endfunction()

set(sheet_outputs)
content_sheet("" "${frame_outputs}")
set(english_frame_outputs)
foreach(output ${frame_outputs})
  file(RELATIVE_PATH name ${frame_dir} ${output})
  if(name IN_LIST english_frames)
    list(APPEND english_frame_outputs ${frame_dir}/en/${name})
  else()
    list(APPEND english_frame_outputs ${output})
  endif()
endforeach()
content_sheet("en" "${english_frame_outputs}")

add_custom_target(content_pictures DEPENDS ${picture_outputs} ${sheet_outputs})
add_dependencies(content content_pictures)
