# window_bench: a run in the real main window under an X server; window_bench.sh drives it.
add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
target_link_libraries(window_bench PRIVATE zellwerk_ui)
zellwerk_warnings(window_bench)
