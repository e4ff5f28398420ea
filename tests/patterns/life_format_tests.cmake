# The .life writer and reader against real bytes on disk.
zellwerk_add_test(life_format_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/life_format_writer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/life_format_reader_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/life_format_test_files.h
  LIBS zellwerk_patterns)
