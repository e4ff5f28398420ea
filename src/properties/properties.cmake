# zellwerk_properties: the key=value table and its file side (QtCore only).
add_library(zellwerk_properties STATIC
  ${CMAKE_CURRENT_LIST_DIR}/properties.cpp ${CMAKE_CURRENT_LIST_DIR}/properties.h
  ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp ${CMAKE_CURRENT_LIST_DIR}/text_lines.h)
target_include_directories(zellwerk_properties PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_properties PUBLIC Qt6::Core PRIVATE zellwerk_atomic_file)
zellwerk_warnings(zellwerk_properties)
