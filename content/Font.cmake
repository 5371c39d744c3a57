# The game's font, "fonts/arial.ttf": Debian's Motoya L Maruberi, a rounded
# Japanese gothic that covers every text of the lists, copied with its licence
# beside it: its copyright notice and the whole Apache License 2.0, so the text
# travels with the font wherever the content tree goes. The game reads the
# font under that one file name.
# Copies one font into fonts/ with its licence file: its notice followed by
# the whole licence text. `outputs` receives the two files made.
function(pomerel_copy_font cache_var default_source file_name notice licence_text licence_name package outputs)
  set(${cache_var} ${default_source} CACHE FILEPATH "Font copied to fonts/${file_name}")
  set(source ${${cache_var}})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notice} ${licence_text})
  file(READ ${notice} notice_contents)
  file(READ ${licence_text} licence_contents)
  set(licence ${CMAKE_CURRENT_BINARY_DIR}/${licence_name})
  file(CONFIGURE OUTPUT ${licence} CONTENT "${notice_contents}${licence_contents}" @ONLY)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "content: the font ${source} is missing; install ${package}")
  endif()
  set(font_out ${POMEREL_RESOURCES_DIR}/fonts/${file_name})
  set(licence_out ${POMEREL_RESOURCES_DIR}/fonts/${licence_name})
  add_custom_command(OUTPUT ${font_out} ${licence_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${font_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${licence} ${licence_out}
    DEPENDS ${source} ${licence}
    COMMENT "Copying the font ${file_name} (${package})" VERBATIM)
  set(${outputs} ${font_out} ${licence_out} PARENT_SCOPE)
endfunction()

pomerel_copy_font(POMEREL_FONT_SOURCE /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf arial.ttf
  ${CMAKE_CURRENT_SOURCE_DIR}/fonts/MotoyaLMaruberi-NOTICE.txt ${PROJECT_SOURCE_DIR}/LICENSES/Apache-2.0.txt
  LICENSE-MotoyaLMaruberi.txt fonts-motoya-l-maruberi game_font_files)

# The face English letters are drawn in: Debian's Comfortaa Bold, a rounded
# Latin face (Motoya L Maruberi's Latin letters are all one width and read
# poorly in English), as "fonts/latin.ttf" with its notice and the whole SIL
# Open Font License beside it. A character it lacks comes from
# fonts/arial.ttf.
pomerel_copy_font(POMEREL_LATIN_FONT_SOURCE /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf latin.ttf
  ${CMAKE_CURRENT_SOURCE_DIR}/fonts/Comfortaa-NOTICE.txt ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt
  LICENSE-Comfortaa.txt fonts-comfortaa latin_font_files)
add_custom_target(content_font DEPENDS ${game_font_files} ${latin_font_files})
add_dependencies(content content_font)
