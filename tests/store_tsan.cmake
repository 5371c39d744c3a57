# The saved state under ThreadSanitizer: its own executable built from the
# store's sources alone (no SDL), because TSan cannot share a build with the
# other sanitizers. Skipped in the ASan/UBSan build for the same reason.
if(NOT POMEREL_SANITIZE)
  add_executable(test_store_tsan
    ${CMAKE_CURRENT_LIST_DIR}/store_tsan_main.cpp
    ${PROJECT_SOURCE_DIR}/engine/storage/KeyValueStore.cpp
    ${PROJECT_SOURCE_DIR}/engine/storage/StoredValueReading.cpp
    ${PROJECT_SOURCE_DIR}/engine/storage/DataDirectoryLock.cpp)
  target_include_directories(test_store_tsan PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(test_store_tsan PRIVATE -fsanitize=thread -fno-omit-frame-pointer -g -O1)
  target_link_options(test_store_tsan PRIVATE -fsanitize=thread)
  target_link_libraries(test_store_tsan PRIVATE SQLite::SQLite3 Threads::Threads pomerel_warnings)
  add_test(NAME store_tsan COMMAND test_store_tsan)
  set_tests_properties(store_tsan PROPERTIES LABELS unit ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
endif()
