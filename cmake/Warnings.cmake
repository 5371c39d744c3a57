# The warnings our own code is built with, as an interface target that each of
# our targets links (third-party code and generated code keep their own
# flags). Warnings are errors only with POMEREL_WERROR (on in ./test and CI,
# off for people building a release).
add_library(pomerel_warnings INTERFACE)
target_compile_options(pomerel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(POMEREL_WERROR)
  target_compile_options(pomerel_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports overlaps that cannot happen (-Wrestrict) inside
# std::string concatenation such as "text" + name (GCC bug 105329); with
# warnings as errors that breaks every release build, so ./bench.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(pomerel_warnings INTERFACE -Wno-restrict)
endif()
