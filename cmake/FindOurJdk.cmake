# Finds the JDK whose javac is on PATH (OpenJDK 17 on Debian 12) and its JNI
# headers and libjvm, without picking up another JDK installed beside it.
# Sets POMEREL_JDK_FOUND, Java_JAVAC_EXECUTABLE, POMEREL_JAVAP, JNI_INCLUDE_DIRS,
# JAVA_JVM_LIBRARY.
find_package(Java 17 COMPONENTS Development QUIET)
set(POMEREL_JDK_FOUND FALSE)
if(Java_JAVAC_EXECUTABLE)
  file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac_path)
  cmake_path(GET javac_path PARENT_PATH javac_bin)
  cmake_path(GET javac_bin PARENT_PATH JAVA_HOME)
  find_package(JNI COMPONENTS JVM QUIET)
  if(JNI_FOUND)
    set(POMEREL_JDK_FOUND TRUE)
  endif()
endif()
if(NOT POMEREL_JDK_FOUND)
  message(STATUS "No JDK found: the JNI host backend and its test are not built (tools/setup.sh installs openjdk-17-jdk-headless)")
endif()
# javap beside javac: the JNI test reads the Java host's signatures with it.
if(POMEREL_JDK_FOUND)
  find_program(POMEREL_JAVAP javap HINTS ${javac_bin} NO_DEFAULT_PATH REQUIRED)
endif()
