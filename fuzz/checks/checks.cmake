include_guard(GLOBAL)
# zellwerk_fuzz_checks: what the fuzz targets check on each input, shared with the tests that replay
# their corpus in the normal build.
add_library(zellwerk_fuzz_checks STATIC
  ${CMAKE_CURRENT_LIST_DIR}/scratch_files.cpp ${CMAKE_CURRENT_LIST_DIR}/scratch_files.h
  ${CMAKE_CURRENT_LIST_DIR}/life_check.cpp ${CMAKE_CURRENT_LIST_DIR}/life_check.h
  ${CMAKE_CURRENT_LIST_DIR}/community_check.cpp ${CMAKE_CURRENT_LIST_DIR}/community_check.h
  ${CMAKE_CURRENT_LIST_DIR}/properties_check.cpp ${CMAKE_CURRENT_LIST_DIR}/properties_check.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_check.cpp ${CMAKE_CURRENT_LIST_DIR}/settings_check.h)
target_include_directories(zellwerk_fuzz_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_fuzz_checks PUBLIC zellwerk_patterns zellwerk_settings zellwerk_properties
                      zellwerk_run_formats Qt6::Core)
set_target_properties(zellwerk_fuzz_checks PROPERTIES AUTOMOC OFF)
zellwerk_warnings(zellwerk_fuzz_checks)
