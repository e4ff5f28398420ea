# engine_bench: one full generation of the fast engine and of the plain reference, in the same run.
find_package(benchmark REQUIRED)
include(${PROJECT_SOURCE_DIR}/tests/engine/reference_grids.cmake)
add_executable(engine_bench ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE zellwerk_engine zellwerk_reference_grids benchmark::benchmark)
zellwerk_warnings(engine_bench)
