# zellwerk_ui: the main window frmMain with its board surface, and the Qt pieces of the program.
set(ui ${CMAKE_CURRENT_LIST_DIR})
add_library(zellwerk_ui STATIC
  ${ui}/board_commands.cpp ${ui}/board_commands.h
  ${ui}/board_drawing.cpp ${ui}/board_drawing.h
  ${ui}/cell_editing.cpp ${ui}/cell_editing.h
  ${ui}/event_pump.cpp ${ui}/event_pump.h
  ${ui}/frm_main.cpp ${ui}/frm_main.h ${ui}/frm_main_board.cpp ${ui}/frm_main_run.cpp
  ${ui}/japanese_fonts.cpp ${ui}/japanese_fonts.h
  ${ui}/japanese_translation.cpp ${ui}/japanese_translation.h
  ${ui}/message_box_sink.cpp ${ui}/message_box_sink.h
  ${ui}/picture_surface.cpp ${ui}/picture_surface.h
  ${ui}/window_layout.h)
target_include_directories(zellwerk_ui PUBLIC ${ui})
target_link_libraries(zellwerk_ui PUBLIC zellwerk_app zellwerk_engine zellwerk_settings Qt6::Widgets)
zellwerk_warnings(zellwerk_ui)

# The window icon: the same files the package installs.
set(icons ${PROJECT_SOURCE_DIR}/data/icons)
set_source_files_properties(${icons}/zellwerk-32.png PROPERTIES QT_RESOURCE_ALIAS zellwerk-32.png)
set_source_files_properties(${icons}/zellwerk.svg PROPERTIES QT_RESOURCE_ALIAS zellwerk.svg)
qt_add_resources(zellwerk_ui zellwerk_icons PREFIX /icons
  FILES ${icons}/zellwerk-32.png ${icons}/zellwerk.svg)
