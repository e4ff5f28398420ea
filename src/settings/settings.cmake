# zellwerk_settings: the seven settings, Config.ini and the range rule for its values (QtCore only).
add_library(zellwerk_settings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp ${CMAKE_CURRENT_LIST_DIR}/settings.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_range.cpp ${CMAKE_CURRENT_LIST_DIR}/settings_range.h)
target_include_directories(zellwerk_settings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zellwerk_settings PUBLIC zellwerk_app zellwerk_properties Qt6::Core)
zellwerk_warnings(zellwerk_settings)
