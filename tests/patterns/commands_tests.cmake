zellwerk_add_test(commands_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/commands_qt_app.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_modal_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_modal_driver.h
    ${CMAKE_CURRENT_LIST_DIR}/commands_fake_window.h
    ${CMAKE_CURRENT_LIST_DIR}/commands_files.h
    ${CMAKE_CURRENT_LIST_DIR}/commands_case_names.h
    ${CMAKE_CURRENT_LIST_DIR}/commands_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_open_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_save_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_community_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_samples_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_menu_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_main_window_test.cpp
  LIBS zellwerk_pattern_commands zellwerk_settings zellwerk_ui zellwerk_test_support Qt6::Test)
