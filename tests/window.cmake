# The game in a real window on a virtual X display (window/window-run.sh):
# its icon, a refused copy's message box, the window reopening where it was
# left. Skipped when xvfb and its tools are not installed.
if(NOT POMEREL_SANITIZE)
  add_test(NAME window_on_a_virtual_display
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window/window-run.sh $<TARGET_FILE:pomerel> ${POMEREL_RESOURCES_DIR})
  set_tests_properties(window_on_a_virtual_display PROPERTIES LABELS headless SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
