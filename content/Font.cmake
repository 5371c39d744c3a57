# The game's font, "fonts/arial.ttf": Debian's Motoya L Maruberi, a rounded
# Japanese gothic that covers every text of the lists, copied with its licence
# beside it: its copyright notice and the whole Apache License 2.0, so the text
# travels with the font wherever the content tree goes. The game reads the
# font under that one file name.
set(POMEREL_FONT_SOURCE /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf CACHE FILEPATH "Font copied to fonts/arial.ttf")
set(font_notice ${CMAKE_CURRENT_SOURCE_DIR}/fonts/MotoyaLMaruberi-NOTICE.txt)
set(font_licence_text ${PROJECT_SOURCE_DIR}/LICENSES/Apache-2.0.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_notice} ${font_licence_text})
file(READ ${font_notice} notice_text)
file(READ ${font_licence_text} apache_text)
set(POMEREL_FONT_LICENCE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE-MotoyaLMaruberi.txt)
file(CONFIGURE OUTPUT ${POMEREL_FONT_LICENCE} CONTENT "${notice_text}${apache_text}" @ONLY)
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

# The face English letters are drawn in: Debian's Comfortaa Bold, a rounded
# Latin face (Motoya L Maruberi's Latin letters are all one width and read
# poorly in English), as "fonts/latin.ttf" with its notice and the whole SIL
# Open Font License beside it. A character it lacks comes from
# fonts/arial.ttf.
set(POMEREL_LATIN_FONT_SOURCE /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf CACHE FILEPATH
    "Font copied to fonts/latin.ttf")
set(latin_notice ${CMAKE_CURRENT_SOURCE_DIR}/fonts/Comfortaa-NOTICE.txt)
set(latin_licence_text ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${latin_notice} ${latin_licence_text})
file(READ ${latin_notice} latin_notice_text)
file(READ ${latin_licence_text} ofl_text)
set(POMEREL_LATIN_FONT_LICENCE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE-Comfortaa.txt)
file(CONFIGURE OUTPUT ${POMEREL_LATIN_FONT_LICENCE} CONTENT "${latin_notice_text}${ofl_text}" @ONLY)
if(NOT EXISTS ${POMEREL_LATIN_FONT_SOURCE})
  message(FATAL_ERROR "content: the font ${POMEREL_LATIN_FONT_SOURCE} is missing; install fonts-comfortaa")
endif()
set(latin_out ${POMEREL_RESOURCES_DIR}/fonts/latin.ttf)
set(latin_licence_out ${POMEREL_RESOURCES_DIR}/fonts/LICENSE-Comfortaa.txt)
add_custom_command(OUTPUT ${latin_out} ${latin_licence_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${POMEREL_LATIN_FONT_SOURCE} ${latin_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${POMEREL_LATIN_FONT_LICENCE} ${latin_licence_out}
  DEPENDS ${POMEREL_LATIN_FONT_SOURCE} ${POMEREL_LATIN_FONT_LICENCE}
  COMMENT "Copying the Latin font (Comfortaa) to fonts/latin.ttf" VERBATIM)
add_custom_target(content_font DEPENDS ${font_out} ${licence_out} ${latin_out} ${latin_licence_out})
add_dependencies(content content_font)
