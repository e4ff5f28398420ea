# frmCustom and the Settings menu command, driven offscreen against a stand-in main window and the real one.
zellwerk_add_test(settings_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialog_test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/dialog_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/dialog_load_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_sample_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_apply_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_main_window_test.cpp
  LIBS zellwerk_settings_dialog zellwerk_ui zellwerk_test_support Qt6::Test)
