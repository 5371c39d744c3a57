# The list a content generator prints: `python3 <script> list` gives one
# "<kind> <name>" line per file it can make. Configuring runs again whenever
# one of its `sources` changes, since a new or renamed file changes the list.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Sets `out_var` to the generator's lines (a CMake list, blank lines dropped).
function(content_generator_list out_var script sources)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  execute_process(COMMAND ${Python3_EXECUTABLE} -B ${script} list
    OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "content: ${script} list failed")
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  list(FILTER lines EXCLUDE REGEX "^$")
  set(${out_var} ${lines} PARENT_SCOPE)
endfunction()
