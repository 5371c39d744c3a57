# The one version text of the build, from project(VERSION): a generated header
# (pomerel/Version.h, target pomerel_version) read by --version and the host's
# version text, and the same value written into the installed desktop entry.
set(POMEREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${POMEREL_GENERATED_DIR}/pomerel/Version.h @ONLY)
add_library(pomerel_version INTERFACE)
target_include_directories(pomerel_version INTERFACE ${POMEREL_GENERATED_DIR})
