# The Android native library (android/) in a real JVM, loaded as the phone
# loads it: the test program starts a JVM whose class path holds the Java
# host's sources that use no Android API (compiled here by javac, Pomerel
# without its superclass) and the test's own Java, and System.loadLibrary
# loads libpomerel.so from java.library.path, running its JNI_OnLoad. The
# program links the same library, so the test and the JVM share one game.
# Built whenever a JDK is installed.
include(${PROJECT_SOURCE_DIR}/cmake/FindOurJdk.cmake)
if(POMEREL_JDK_FOUND AND TARGET pomerel_android)
  set(jni_test_dir ${CMAKE_CURRENT_LIST_DIR}/android)
  set(host_java_dir ${PROJECT_SOURCE_DIR}/android/app/src/main/java/com/kestwick/pomerel)
  set(jni_plain ${CMAKE_CURRENT_BINARY_DIR}/android_host_plain)
  set(jni_classes ${CMAKE_CURRENT_BINARY_DIR}/android_host_classes)
  file(GLOB host_java CONFIGURE_DEPENDS ${host_java_dir}/*.java)
  file(GLOB_RECURSE test_java CONFIGURE_DEPENDS ${jni_test_dir}/java/*.java)
  add_custom_command(
    OUTPUT ${jni_classes}/stamp
    COMMAND ${CMAKE_COMMAND} -DHOST_JAVA=${host_java_dir} -DTEST_JAVA=${jni_test_dir}/java -DOUT=${jni_plain}
      -P ${jni_test_dir}/PlainJavaHost.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${jni_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 --release 17 -Xlint:all -Werror -d ${jni_classes}
      @${jni_plain}/sources.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${jni_classes}/stamp
    DEPENDS ${host_java} ${test_java} ${jni_test_dir}/PlainJavaHost.cmake
    COMMENT "Compiling the Java host and its test")
  add_custom_target(android_host_classes DEPENDS ${jni_classes}/stamp)

  file(GLOB jni_sources CONFIGURE_DEPENDS ${jni_test_dir}/*.cpp)
  add_executable(test_android ${jni_sources})
  add_dependencies(test_android android_host_classes)
  target_link_libraries(test_android PRIVATE pomerel_android ${JAVA_JVM_LIBRARY} GTest::gtest GTest::gtest_main
    pomerel_warnings)
  target_include_directories(test_android PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_compile_definitions(test_android PRIVATE
    POMEREL_JNI_CLASSES="${jni_classes}"
    POMEREL_LIBRARY_DIR="$<TARGET_FILE_DIR:pomerel_android>"
    POMEREL_LIBRARY="$<TARGET_FILE:pomerel_android>"
    POMEREL_JAVAP="${POMEREL_JAVAP}"
    POMEREL_RESOURCES="${POMEREL_RESOURCES_DIR}")
  # The JVM uses SIGSEGV for its own null checks and keeps its memory to the
  # end: the sanitizers must let both be.
  # The game's main runs here only to be refused a screen.
  set(jni_environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
  if(POMEREL_SANITIZE)
    add_test(NAME android COMMAND test_android)
    set_tests_properties(android PROPERTIES LABELS unit TIMEOUT ${POMEREL_SANITIZED_PROGRAM_TIMEOUT}
      ENVIRONMENT "${jni_environment}")
  else()
    gtest_discover_tests(test_android DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit ENVIRONMENT "${jni_environment}")
  endif()
endif()
