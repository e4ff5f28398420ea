# zellwerk_run_formats: the community pattern formats (RLE, plaintext), placing a pattern on a
# board, and the run analysis of the headless runner; plain C++, no Qt.
add_library(zellwerk_run_formats STATIC
  pattern.h
  pattern_placement.cpp pattern_placement.h
  format_text.cpp format_text.h
  rle_format.cpp rle_format.h
  plaintext_format.cpp plaintext_format.h
  packed_board.cpp packed_board.h
  translation_hash.cpp translation_hash.h
  state_memory.cpp state_memory.h
  repeat_watch.cpp repeat_watch.h
  run_analysis.cpp run_analysis.h)
target_include_directories(zellwerk_run_formats PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zellwerk_run_formats PUBLIC zellwerk_engine)
zellwerk_warnings(zellwerk_run_formats)
set_target_properties(zellwerk_run_formats PROPERTIES AUTOMOC OFF)
