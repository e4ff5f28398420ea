# The community pattern formats, placing patterns and the run analysis of zellwerk-run.
zellwerk_add_test(run_formats_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formats_boards.h
          ${CMAKE_CURRENT_LIST_DIR}/formats_rle_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formats_plaintext_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formats_placement_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formats_analysis_test.cpp
  LIBS zellwerk_run_formats)

# .life files through the community formats and back, with the .life reader and writer.
zellwerk_add_test(run_formats_life_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formats_life_round_trip_test.cpp
  LIBS zellwerk_run_formats zellwerk_patterns)
target_compile_definitions(run_formats_life_tests PRIVATE
  ZELLWERK_RUN_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")

# zellwerk-run as a process with the format, placement and analysis options.
zellwerk_add_test(run_formats_process_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formats_process_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/run_process.cpp ${CMAKE_CURRENT_LIST_DIR}/run_process.h)
add_dependencies(run_formats_process_tests zellwerk-run)
target_compile_definitions(run_formats_process_tests PRIVATE
  ZELLWERK_RUN_PATH="$<TARGET_FILE:zellwerk-run>"
  ZELLWERK_RUN_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
