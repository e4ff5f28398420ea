# Test support shared with the settings tests: temporary files as raw bytes, limited children.
add_library(zellwerk_file_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/temp_files.cpp ${CMAKE_CURRENT_LIST_DIR}/temp_files.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_printers.h ${CMAKE_CURRENT_LIST_DIR}/encoded_text.h)
target_include_directories(zellwerk_file_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_file_test_support PUBLIC Qt6::Core)
zellwerk_warnings(zellwerk_file_test_support)

zellwerk_add_test(properties_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/properties_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/properties_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/properties_load_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/properties_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/properties_store_failure_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/properties_encoding_test.cpp
  LIBS zellwerk_properties zellwerk_file_test_support)
