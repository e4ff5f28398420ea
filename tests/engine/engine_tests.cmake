# The engine's tests: the rule on worked cases, the fast engine against the reference (on every
# instruction set and on threads), the run loop.
find_package(HWY 1.0 REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/reference_grids.cmake)
zellwerk_add_test(engine_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/grids_rule_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grids_compare_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grids_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kernel_paths_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run_loop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_host.h
  LIBS zellwerk_engine zellwerk_reference_grids hwy::hwy)
