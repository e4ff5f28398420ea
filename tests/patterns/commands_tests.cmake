zellwerk_add_test(commands_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/commands_qt_app.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_modal_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commands_modal_driver.h
    ${CMAKE_CURRENT_LIST_DIR}/commands_dialog_test.cpp
  LIBS zellwerk_pattern_commands Qt6::Test)
