# zellwerk_reference_grids: the plain engine that the tests and the benchmark hold the fast one
# against. The benchmark includes this file too, so it is guarded against a second definition.
if(NOT TARGET zellwerk_reference_grids)
  add_library(zellwerk_reference_grids STATIC
    ${CMAKE_CURRENT_LIST_DIR}/reference_grids.cpp ${CMAKE_CURRENT_LIST_DIR}/reference_grids.h)
  target_include_directories(zellwerk_reference_grids PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(zellwerk_reference_grids PUBLIC zellwerk_engine)
  zellwerk_warnings(zellwerk_reference_grids)
endif()
