# zellwerk_settings_dialog: frmCustom, the settings dialog, and the Settings menu command.
add_library(zellwerk_settings_dialog STATIC
  ${CMAKE_CURRENT_LIST_DIR}/board_size_check.cpp ${CMAKE_CURRENT_LIST_DIR}/board_size_check.h
  ${CMAKE_CURRENT_LIST_DIR}/frmcustom.cpp ${CMAKE_CURRENT_LIST_DIR}/frmcustom.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_dialog_command.cpp ${CMAKE_CURRENT_LIST_DIR}/settings_dialog_command.h)
target_include_directories(zellwerk_settings_dialog PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_settings_dialog PUBLIC zellwerk_settings zellwerk_app zellwerk_fonts Qt6::Widgets)
zellwerk_warnings(zellwerk_settings_dialog)
