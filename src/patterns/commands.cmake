# zellwerk_pattern_commands: the file chooser and the Open and Save commands (Qt Widgets).
add_library(zellwerk_pattern_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/clscommondialog.cpp ${CMAKE_CURRENT_LIST_DIR}/clscommondialog.h
  ${CMAKE_CURRENT_LIST_DIR}/clscommondialog_file_list.cpp ${CMAKE_CURRENT_LIST_DIR}/clscommondialog_file_list.h
  ${CMAKE_CURRENT_LIST_DIR}/pattern_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/pattern_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/pattern_folders.cpp ${CMAKE_CURRENT_LIST_DIR}/pattern_folders.h)
target_include_directories(zellwerk_pattern_commands PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_pattern_commands
  PUBLIC zellwerk_app zellwerk_patterns Qt6::Widgets
  PRIVATE zellwerk_settings)
zellwerk_warnings(zellwerk_pattern_commands)
