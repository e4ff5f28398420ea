# zellwerk_patterns: the .life reader and writer (QtCore only, no widgets).
add_library(zellwerk_patterns STATIC
  ${CMAKE_CURRENT_LIST_DIR}/life_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/life_format.h)
target_include_directories(zellwerk_patterns PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_patterns
  PUBLIC zellwerk_app zellwerk_atomic_file zellwerk_engine zellwerk_numbers Qt6::Core)
zellwerk_warnings(zellwerk_patterns)
