# The script tool: writes the whole-game script (or a long soak) so the run
# can be replayed by hand; ./soak uses it too. Not a test.
add_executable(pomerel_playscript ${CMAKE_CURRENT_LIST_DIR}/playscript/main.cpp)
target_link_libraries(pomerel_playscript PRIVATE pomerel_engine pomerel_warnings)
target_include_directories(pomerel_playscript PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(pomerel_playscript PRIVATE POMEREL_RESOURCES="${POMEREL_RESOURCES_DIR}")

# The whole-game run also against the sanitizer build's game (./test runs
# the "sanitized" label there next to the unit tests). The whole game is
# played once there, in Japanese; English goes through the same code with
# other texts, and its first run is played there too (playing the whole game
# in both languages again would double the slowest test under the
# sanitizers).
if(POMEREL_SANITIZE)
  add_test(NAME WholeGameRunTest.sanitized
           COMMAND test_headless_play
                   --gtest_filter=WholeGameRunTest.ThreePlayThroughsOpenEveryDialogAndReachTheGrandEnding:EnglishFirstRunTest.*)
  set_tests_properties(WholeGameRunTest.sanitized PROPERTIES LABELS sanitized
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
