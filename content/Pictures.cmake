# Pictures: content/art/draw.py lists every picture and writes each as SVG;
# rsvg-convert renders it. Files go to Images/<name>; sheet frames are packed
# by sheetpack into Images/image.plist + Images/image.png.
include(${CMAKE_CURRENT_LIST_DIR}/GeneratorList.cmake)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)
file(GLOB ART_SOURCES CONFIGURE_DEPENDS ${ART_DIR}/*.py ${ART_DIR}/pomerel/*.py)
content_generator_list(picture_lines ${ART_DIR}/draw.py "${ART_SOURCES}")

set(svg_dir ${CMAKE_CURRENT_BINARY_DIR}/svg)
set(frame_dir ${CMAKE_CURRENT_BINARY_DIR}/frames)
set(picture_outputs)
set(frame_outputs)
foreach(line ${picture_lines})
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 kind)
  list(GET fields 1 name)
  string(REPLACE "/" "__" flat ${name})
  set(svg ${svg_dir}/${flat}.svg)
  if(kind STREQUAL "frame")
    set(output ${frame_dir}/${name})
    list(APPEND frame_outputs ${output})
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

set(frame_list ${CMAKE_CURRENT_BINARY_DIR}/frames.txt)
string(REPLACE ";" "\n" frame_list_text "${frame_outputs}")
file(WRITE ${frame_list}.in "${frame_list_text}\n")
configure_file(${frame_list}.in ${frame_list} COPYONLY)

set(sheet_list ${POMEREL_RESOURCES_DIR}/Images/image.plist)
set(sheet_picture ${POMEREL_RESOURCES_DIR}/Images/image.png)
add_custom_command(OUTPUT ${sheet_list} ${sheet_picture}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POMEREL_RESOURCES_DIR}/Images
  COMMAND $<TARGET_FILE:sheetpack> ${sheet_list} ${sheet_picture} ${frame_list}
  DEPENDS sheetpack ${frame_outputs} ${frame_list}
  COMMENT "Packing the sprite sheet" VERBATIM)

add_custom_target(content_pictures DEPENDS ${picture_outputs} ${sheet_list} ${sheet_picture})
add_dependencies(content content_pictures)
