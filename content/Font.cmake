# The game's one font, "fonts/arial.ttf": Debian's Motoya L Maruberi, a rounded
# Japanese gothic that covers every text of the lists, copied with its licence
# beside it. The game reads it under that one file name.
set(POMEREL_FONT_SOURCE /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf CACHE FILEPATH "Font copied to fonts/arial.ttf")
set(POMEREL_FONT_LICENCE /usr/share/doc/fonts-motoya-l-maruberi/copyright CACHE FILEPATH "Licence of that font")
if(NOT EXISTS ${POMEREL_FONT_SOURCE})
  message(FATAL_ERROR "content: the font ${POMEREL_FONT_SOURCE} is missing; install fonts-motoya-l-maruberi")
endif()
set(font_out ${POMEREL_RESOURCES_DIR}/fonts/arial.ttf)
set(licence_out ${POMEREL_RESOURCES_DIR}/fonts/LICENSE-MotoyaLMaruberi.txt)
add_custom_command(OUTPUT ${font_out} ${licence_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${POMEREL_FONT_SOURCE} ${font_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${POMEREL_FONT_LICENCE} ${licence_out}
  DEPENDS ${POMEREL_FONT_SOURCE} ${POMEREL_FONT_LICENCE}
  COMMENT "Copying the font (Motoya L Maruberi) to fonts/arial.ttf" VERBATIM)
add_custom_target(content_font DEPENDS ${font_out} ${licence_out})
add_dependencies(content content_font)
