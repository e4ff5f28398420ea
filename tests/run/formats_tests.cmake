# The community pattern formats, placing patterns and the run analysis of zellwerk-run.
zellwerk_add_test(run_formats_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formats_boards.h
          ${CMAKE_CURRENT_LIST_DIR}/formats_rle_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formats_plaintext_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formats_placement_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formats_analysis_test.cpp
  LIBS zellwerk_run_formats)
