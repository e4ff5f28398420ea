# zellwerk_pattern_commands: the file chooser and the Open and Save commands (Qt Widgets).
add_library(zellwerk_pattern_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/clscommondialog.cpp ${CMAKE_CURRENT_LIST_DIR}/clscommondialog.h)
target_include_directories(zellwerk_pattern_commands PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_pattern_commands PUBLIC zellwerk_app Qt6::Widgets)
zellwerk_warnings(zellwerk_pattern_commands)
