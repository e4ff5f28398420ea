# SPDX-License-Identifier: GPL-3.0-or-later
# zellwerk_add_test(NAME SOURCES src... LIBS lib...): one GoogleTest executable, its cases
# registered with CTest. Widget tests run offscreen, without a display.
function(zellwerk_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  zellwerk_warnings(${name})
  # One variable only: gtest_discover_tests splits a list into separate properties.
  # The sanitizer run gives LSAN_OPTIONS through the environment (.ci/run).
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
