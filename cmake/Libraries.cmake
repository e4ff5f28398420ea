# SPDX-License-Identifier: GPL-3.0-or-later
# zellwerk_add_library(name ALIAS Zellwerk::Name SOURCES src... [PUBLIC lib...] [PRIVATE lib...]
#                      [NO_QT]): one static library of src/, linked by its ALIAS name, with the
# project's warnings. Its folder is its public include folder, so each folder holds one library:
# a second one there would let everything that links either reach the other's headers. NO_QT: plain
# C++, no moc.
function(zellwerk_add_library name)
  cmake_parse_arguments(ARG "NO_QT" "ALIAS" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  get_property(folder_library DIRECTORY PROPERTY ZELLWERK_LIBRARY)
  if(folder_library)
    message(FATAL_ERROR "${name}: ${CMAKE_CURRENT_SOURCE_DIR} already holds ${folder_library}; "
                        "one library per folder, as each folder is its library's include folder")
  endif()
  set_property(DIRECTORY PROPERTY ZELLWERK_LIBRARY ${name})

  add_library(${name} STATIC ${ARG_SOURCES})
  add_library(${ARG_ALIAS} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  zellwerk_warnings(${name})
  if(ARG_NO_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()
