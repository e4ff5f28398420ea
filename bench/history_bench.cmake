# history_bench: the undo history's copies of the board (bytes and time), and a redraw of the
# population graph with its longest line.
add_executable(history_bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp)
target_link_libraries(history_bench PRIVATE zellwerk_ui benchmark::benchmark)
zellwerk_warnings(history_bench)
