# The Android host backend (android/) against a real JVM: the Java stand-ins in android/java
# are compiled by javac at build time, and the test program, the only one
# linked with libjvm, starts a JVM on them. Built whenever a JDK is installed.
include(${PROJECT_SOURCE_DIR}/cmake/FindOurJdk.cmake)
if(POMEREL_JDK_FOUND)
  set(jni_test_dir ${CMAKE_CURRENT_LIST_DIR}/android)
  set(jni_classes ${CMAKE_CURRENT_BINARY_DIR}/android_host_classes)
  file(GLOB_RECURSE jni_java CONFIGURE_DEPENDS ${jni_test_dir}/java/*.java)
  add_custom_command(
    OUTPUT ${jni_classes}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${jni_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 --release 17 -d ${jni_classes} ${jni_java}
    COMMAND ${CMAKE_COMMAND} -E touch ${jni_classes}/stamp
    DEPENDS ${jni_java}
    COMMENT "Compiling the Java test host")
  add_custom_target(android_host_classes DEPENDS ${jni_classes}/stamp)

  file(GLOB jni_sources CONFIGURE_DEPENDS ${jni_test_dir}/*.cpp)
  add_executable(test_android ${jni_sources})
  add_dependencies(test_android android_host_classes)
  target_link_libraries(test_android PRIVATE pomerel_jni ${JAVA_JVM_LIBRARY} GTest::gtest GTest::gtest_main pomerel_warnings)
  target_include_directories(test_android PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_compile_definitions(test_android PRIVATE POMEREL_JNI_CLASSES="${jni_classes}")
  # The test finds the two native callbacks by their exported names.
  set_target_properties(test_android PROPERTIES ENABLE_EXPORTS ON)
  # The JVM uses SIGSEGV for its own null checks and keeps its memory to the
  # end: the sanitizers must let both be.
  set(jni_environment "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
  if(POMEREL_SANITIZE)
    add_test(NAME android COMMAND test_android)
    set_tests_properties(android PROPERTIES LABELS unit TIMEOUT ${POMEREL_SANITIZED_PROGRAM_TIMEOUT}
      ENVIRONMENT "${jni_environment}")
  else()
    gtest_discover_tests(test_android DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit ENVIRONMENT "${jni_environment}")
  endif()
endif()
