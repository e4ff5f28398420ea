# redraw_bench: a generation with the board's redraw, against a block copy for every cell.
find_package(benchmark REQUIRED)
add_executable(redraw_bench ${CMAKE_CURRENT_LIST_DIR}/redraw_bench.cpp)
target_link_libraries(redraw_bench PRIVATE zellwerk_ui benchmark::benchmark)
zellwerk_warnings(redraw_bench)
