# Project-wide warning flags; warnings are errors unless POMEREL_WERROR is off.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(POMEREL_WERROR)
  add_compile_options(-Werror)
endif()
