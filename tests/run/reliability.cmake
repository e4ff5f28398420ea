# The RLE and plaintext readers against bad input: their fuzz corpora through the fuzz targets' checks.
include(${PROJECT_SOURCE_DIR}/tests/patterns/reliability_support.cmake)
zellwerk_add_test(run_reliability_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_corpus_test.cpp
  LIBS zellwerk_fuzz_checks zellwerk_reliability_support zellwerk_run_formats)
