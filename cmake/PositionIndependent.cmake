# The engine and the game are linked into the desktop executable and into
# the Android shared library (android/), so their code is position
# independent. Nothing ever replaces one of their functions from another
# library, so the compiler may still inline and call them directly as it
# would in an executable.
function(pomerel_position_independent target)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  endif()
endfunction()
