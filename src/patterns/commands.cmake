# zellwerk_pattern_commands: the file chooser, the Open and Save commands and the sample patterns
# (Qt Widgets).
add_library(zellwerk_pattern_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/clscommondialog.cpp ${CMAKE_CURRENT_LIST_DIR}/clscommondialog.h
  ${CMAKE_CURRENT_LIST_DIR}/clscommondialog_file_list.cpp ${CMAKE_CURRENT_LIST_DIR}/clscommondialog_file_list.h
  ${CMAKE_CURRENT_LIST_DIR}/pattern_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/pattern_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/pattern_folders.cpp ${CMAKE_CURRENT_LIST_DIR}/pattern_folders.h
  ${CMAKE_CURRENT_LIST_DIR}/sample_patterns.cpp ${CMAKE_CURRENT_LIST_DIR}/sample_patterns.h)
target_include_directories(zellwerk_pattern_commands PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_pattern_commands
  PUBLIC zellwerk_app zellwerk_patterns Qt6::Widgets
  PRIVATE zellwerk_settings zellwerk_run_files)
zellwerk_warnings(zellwerk_pattern_commands)
# The samples' folder as installed, relative to the bin directory, and in the source tree.
file(RELATIVE_PATH zellwerk_patterns_from_bindir ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zellwerk/patterns)
target_compile_definitions(zellwerk_pattern_commands PRIVATE
  ZELLWERK_PATTERNS_FROM_BINDIR="${zellwerk_patterns_from_bindir}"
  ZELLWERK_SOURCE_PATTERNS="${PROJECT_SOURCE_DIR}/data/patterns")
