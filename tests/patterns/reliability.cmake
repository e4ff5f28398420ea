# Pattern files against bad input and failing writes: the fuzz corpus, write faults, hostile files.
include(${CMAKE_CURRENT_LIST_DIR}/reliability_support.cmake)
zellwerk_add_test(pattern_reliability_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_corpus_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reliability_write_faults_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reliability_window.h
          ${CMAKE_CURRENT_LIST_DIR}/bad_input_pattern_test.cpp
  LIBS zellwerk_fuzz_checks zellwerk_reliability_support zellwerk_pattern_commands zellwerk_settings)
