# Project-wide warning flags; warnings are errors unless POMEREL_WERROR is off.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(POMEREL_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 at -O3 reports overlaps that cannot happen (-Wrestrict) inside
# std::string concatenation such as "text" + name (GCC bug 105329); with
# warnings as errors that breaks every release build, so ./bench.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
