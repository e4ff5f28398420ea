set(zellwerk_ui_dir ${CMAKE_CURRENT_LIST_DIR})

# zellwerk_fonts: the Japanese fonts of the windows, shared with the settings dialog.
add_library(zellwerk_fonts STATIC
  ${zellwerk_ui_dir}/japanese_fonts.cpp ${zellwerk_ui_dir}/japanese_fonts.h)
target_include_directories(zellwerk_fonts PUBLIC ${zellwerk_ui_dir})
target_link_libraries(zellwerk_fonts PUBLIC Qt6::Gui)
zellwerk_warnings(zellwerk_fonts)

# zellwerk_ui: the main window frmMain with its board surface, and the Qt pieces of the program.
add_library(zellwerk_ui STATIC
  ${zellwerk_ui_dir}/board_commands.cpp ${zellwerk_ui_dir}/board_commands.h
  ${zellwerk_ui_dir}/board_drawing.cpp ${zellwerk_ui_dir}/board_drawing.h
  ${zellwerk_ui_dir}/board_image.cpp ${zellwerk_ui_dir}/board_image.h
  ${zellwerk_ui_dir}/cell_editing.cpp ${zellwerk_ui_dir}/cell_editing.h
  ${zellwerk_ui_dir}/edit_history.cpp ${zellwerk_ui_dir}/edit_history.h
  ${zellwerk_ui_dir}/event_pump.cpp ${zellwerk_ui_dir}/event_pump.h
  ${zellwerk_ui_dir}/frm_main.cpp ${zellwerk_ui_dir}/frm_main.h ${zellwerk_ui_dir}/frm_main_board.cpp
  ${zellwerk_ui_dir}/frm_main_history.cpp ${zellwerk_ui_dir}/frm_main_layout.cpp
  ${zellwerk_ui_dir}/frm_main_menus.cpp ${zellwerk_ui_dir}/frm_main_run.cpp ${zellwerk_ui_dir}/frm_main_view.cpp
  ${zellwerk_ui_dir}/repeat_stop.cpp ${zellwerk_ui_dir}/repeat_stop.h
  ${zellwerk_ui_dir}/japanese_translation.cpp ${zellwerk_ui_dir}/japanese_translation.h
  ${zellwerk_ui_dir}/message_box_sink.cpp ${zellwerk_ui_dir}/message_box_sink.h
  ${zellwerk_ui_dir}/picture_surface.cpp ${zellwerk_ui_dir}/picture_surface.h
  ${zellwerk_ui_dir}/population_graph.cpp ${zellwerk_ui_dir}/population_graph.h
  ${zellwerk_ui_dir}/population_history.cpp ${zellwerk_ui_dir}/population_history.h
  ${zellwerk_ui_dir}/window_layout.h)
target_include_directories(zellwerk_ui PUBLIC ${zellwerk_ui_dir})
target_link_libraries(zellwerk_ui PUBLIC zellwerk_app zellwerk_engine zellwerk_settings zellwerk_fonts
  zellwerk_pattern_commands zellwerk_settings_dialog zellwerk_run_formats Qt6::Widgets Qt6::Charts)
zellwerk_warnings(zellwerk_ui)

# The window icon: the same files the package installs.
set(zellwerk_icon_dir ${PROJECT_SOURCE_DIR}/data/icons)
set_source_files_properties(${zellwerk_icon_dir}/zellwerk-32.png PROPERTIES QT_RESOURCE_ALIAS zellwerk-32.png)
set_source_files_properties(${zellwerk_icon_dir}/zellwerk.svg PROPERTIES QT_RESOURCE_ALIAS zellwerk.svg)
qt_add_resources(zellwerk_ui zellwerk_icons PREFIX /icons
  FILES ${zellwerk_icon_dir}/zellwerk-32.png ${zellwerk_icon_dir}/zellwerk.svg)
