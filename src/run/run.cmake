# zellwerk_run_files: pattern files in every format, read onto a board and written from it; the
# window's Open and Save call it too (QtCore only).
add_library(zellwerk_run_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/life_board.cpp ${CMAKE_CURRENT_LIST_DIR}/life_board.h
  ${CMAKE_CURRENT_LIST_DIR}/pattern_files.cpp ${CMAKE_CURRENT_LIST_DIR}/pattern_files.h
  ${CMAKE_CURRENT_LIST_DIR}/standard_output.cpp ${CMAKE_CURRENT_LIST_DIR}/standard_output.h)
target_include_directories(zellwerk_run_files PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_run_files PUBLIC zellwerk_run_formats zellwerk_patterns zellwerk_engine zellwerk_numbers Qt6::Core)
zellwerk_warnings(zellwerk_run_files)

# zellwerk-run: the headless runner, reading and writing .life, RLE and plaintext files (QtCore only,
# no display).
add_executable(zellwerk-run
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_generations.cpp ${CMAKE_CURRENT_LIST_DIR}/run_generations.h
  ${CMAKE_CURRENT_LIST_DIR}/run_options.cpp ${CMAKE_CURRENT_LIST_DIR}/run_options.h)
target_link_libraries(zellwerk-run PRIVATE zellwerk_run_files zellwerk_run_formats zellwerk_patterns zellwerk_atomic_file zellwerk_engine zellwerk_numbers)
zellwerk_warnings(zellwerk-run)
install(TARGETS zellwerk-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
