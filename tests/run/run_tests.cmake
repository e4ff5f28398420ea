# zellwerk-run driven as a process on the fixture patterns.
zellwerk_add_test(run_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/run_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/run_process.cpp ${CMAKE_CURRENT_LIST_DIR}/run_process.h)
add_dependencies(run_tests zellwerk-run)
target_compile_definitions(run_tests PRIVATE
  ZELLWERK_RUN_PATH="$<TARGET_FILE:zellwerk-run>"
  ZELLWERK_RUN_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
