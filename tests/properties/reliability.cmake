# Properties against bad input: the fuzz corpus through the fuzz target's check.
include(${PROJECT_SOURCE_DIR}/tests/patterns/reliability_support.cmake)
zellwerk_add_test(properties_reliability_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_corpus_test.cpp
  LIBS zellwerk_fuzz_checks zellwerk_reliability_support zellwerk_properties)
