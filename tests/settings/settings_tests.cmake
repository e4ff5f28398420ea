# The seven settings in Config.ini and the range rule, against real files in a temporary folder.
zellwerk_add_test(settings_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_file_test.cpp ${CMAKE_CURRENT_LIST_DIR}/settings_range_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_stop_on_repeat_test.cpp
  LIBS zellwerk_settings zellwerk_file_test_support zellwerk_test_support)
