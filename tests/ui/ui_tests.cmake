# The main window's tests: layout, drawing, editing, commands, runs, menus and ending (offscreen).
zellwerk_add_test(ui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/board_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/board_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/board_drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/board_surface_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cell_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_pump_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frm_main_added_menus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frm_main_editing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frm_main_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frm_main_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frm_main_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/japanese_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/population_graph_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/population_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_test_support.cpp ${CMAKE_CURRENT_LIST_DIR}/ui_test_support.h
    ${CMAKE_CURRENT_LIST_DIR}/window_layout_test.cpp
  LIBS zellwerk_ui zellwerk_test_support Qt6::Test)
