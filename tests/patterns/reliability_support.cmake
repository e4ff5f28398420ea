include_guard(GLOBAL)
include(${PROJECT_SOURCE_DIR}/fuzz/checks/checks.cmake)
# zellwerk_reliability_support: scratch folders, held-back child processes and the fuzz corpus for
# the reliability tests of every subsystem.
add_library(zellwerk_reliability_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/reliability_support.cpp ${CMAKE_CURRENT_LIST_DIR}/reliability_support.h)
target_include_directories(zellwerk_reliability_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_reliability_support PUBLIC zellwerk_app Qt6::Core)
target_compile_definitions(zellwerk_reliability_support PRIVATE
  ZELLWERK_FUZZ_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")
set_target_properties(zellwerk_reliability_support PROPERTIES AUTOMOC OFF)
zellwerk_warnings(zellwerk_reliability_support)
