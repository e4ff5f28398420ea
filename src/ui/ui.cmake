# zellwerk_ui: the main window frmMain with its board surface, and the Qt pieces of the program.
add_library(zellwerk_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/board_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/board_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/board_drawing.cpp ${CMAKE_CURRENT_LIST_DIR}/board_drawing.h
  ${CMAKE_CURRENT_LIST_DIR}/cell_editing.cpp ${CMAKE_CURRENT_LIST_DIR}/cell_editing.h
  ${CMAKE_CURRENT_LIST_DIR}/event_pump.cpp ${CMAKE_CURRENT_LIST_DIR}/event_pump.h
  ${CMAKE_CURRENT_LIST_DIR}/frm_main.cpp ${CMAKE_CURRENT_LIST_DIR}/frm_main.h
  ${CMAKE_CURRENT_LIST_DIR}/frm_main_board.cpp ${CMAKE_CURRENT_LIST_DIR}/frm_main_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/japanese_fonts.cpp ${CMAKE_CURRENT_LIST_DIR}/japanese_fonts.h
  ${CMAKE_CURRENT_LIST_DIR}/japanese_translation.cpp ${CMAKE_CURRENT_LIST_DIR}/japanese_translation.h
  ${CMAKE_CURRENT_LIST_DIR}/message_box_sink.cpp ${CMAKE_CURRENT_LIST_DIR}/message_box_sink.h
  ${CMAKE_CURRENT_LIST_DIR}/picture_surface.cpp ${CMAKE_CURRENT_LIST_DIR}/picture_surface.h
  ${CMAKE_CURRENT_LIST_DIR}/window_layout.h)
target_include_directories(zellwerk_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_ui PUBLIC zellwerk_app zellwerk_engine zellwerk_settings Qt6::Widgets)
zellwerk_warnings(zellwerk_ui)

# The window icon, the same files the package installs.
set(zellwerk_icon_dir ${PROJECT_SOURCE_DIR}/data/icons)
set_source_files_properties(${zellwerk_icon_dir}/zellwerk-32.png PROPERTIES QT_RESOURCE_ALIAS zellwerk-32.png)
set_source_files_properties(${zellwerk_icon_dir}/zellwerk.svg PROPERTIES QT_RESOURCE_ALIAS zellwerk.svg)
qt_add_resources(zellwerk_ui zellwerk_icons PREFIX /icons
  FILES ${zellwerk_icon_dir}/zellwerk-32.png ${zellwerk_icon_dir}/zellwerk.svg)
