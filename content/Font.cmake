# The game's one font, "fonts/arial.ttf": Debian's IPA Gothic, which covers the
# Japanese texts, copied with its licence beside it.
set(POMEREL_FONT_SOURCE /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf CACHE FILEPATH "Font copied to fonts/arial.ttf")
set(POMEREL_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH "Licence of that font")
if(NOT EXISTS ${POMEREL_FONT_SOURCE})
  message(FATAL_ERROR "content: the font ${POMEREL_FONT_SOURCE} is missing; install fonts-ipafont-gothic")
endif()
set(font_out ${POMEREL_RESOURCES_DIR}/fonts/arial.ttf)
set(licence_out ${POMEREL_RESOURCES_DIR}/fonts/LICENSE-IPAfont.txt)
add_custom_command(OUTPUT ${font_out} ${licence_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${POMEREL_FONT_SOURCE} ${font_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${POMEREL_FONT_LICENCE} ${licence_out}
  DEPENDS ${POMEREL_FONT_SOURCE} ${POMEREL_FONT_LICENCE}
  COMMENT "Copying the font (IPA Gothic) to fonts/arial.ttf" VERBATIM)
add_custom_target(content_font DEPENDS ${font_out} ${licence_out})
add_dependencies(content content_font)
