# The set-up script's refusal without root: one `sudo apt-get install` line,
# the game's packages only for ./play (setup_script/missing-packages.sh).
add_test(NAME setup_asks_for_missing_packages
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/setup_script/missing-packages.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(setup_asks_for_missing_packages PROPERTIES LABELS unit)
