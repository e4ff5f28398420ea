# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration, sample patterns and the Debian package.
# `cmake --install` puts the menu entry, the icon, the AppStream metainfo, the pattern files' MIME
# types and the patterns beside the two programs; `cpack -G DEB` (the `package` target) packs the
# same tree into zellwerk_<version>_<arch>.deb. Configure with -DCMAKE_INSTALL_PREFIX=/usr for the
# package: the program takes its own bin directory as "installed" only when it was built for that
# prefix.
include(GNUInstallDirs)

set(ZELLWERK_APP_ID io.github.zellwerk.Zellwerk)
set(zellwerk_data_dir ${PROJECT_SOURCE_DIR}/data)

install(FILES ${zellwerk_data_dir}/${ZELLWERK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zellwerk_data_dir}/${ZELLWERK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The MIME types of the pattern files, which the menu entry lists.
install(FILES ${zellwerk_data_dir}/${ZELLWERK_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${ZELLWERK_APP_ID}.xml)
install(FILES ${zellwerk_data_dir}/icons/zellwerk-32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${ZELLWERK_APP_ID}.png)
install(FILES ${zellwerk_data_dir}/icons/zellwerk.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZELLWERK_APP_ID}.svg)
# Manual pages and the package's documentation, compressed as Debian wants them (gzip -n: no time
# stamp, so the same sources give the same bytes).
find_program(ZELLWERK_GZIP gzip REQUIRED)
set(zellwerk_compressed)
foreach(source IN ITEMS man/zellwerk.6 man/zellwerk-run.6 doc/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/compressed
                     COMMAND ${ZELLWERK_GZIP} -9nc ${zellwerk_data_dir}/${source} > ${compressed}
                     DEPENDS ${zellwerk_data_dir}/${source} VERBATIM)
  list(APPEND zellwerk_compressed ${compressed})
endforeach()
add_custom_target(zellwerk_compressed_docs ALL DEPENDS ${zellwerk_compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/compressed/zellwerk.6.gz
              ${CMAKE_CURRENT_BINARY_DIR}/compressed/zellwerk-run.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${zellwerk_data_dir}/doc/copyright ${CMAKE_CURRENT_BINARY_DIR}/compressed/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zellwerk)

# The samples of the パターン menu, and the two .life files the program always came with.
set(zellwerk_sample_patterns acorn diehard glider gosperglidergun lwss pentadecathlon pulsar
    rpentomino)
list(TRANSFORM zellwerk_sample_patterns PREPEND ${zellwerk_data_dir}/patterns/)
list(TRANSFORM zellwerk_sample_patterns APPEND .rle)
install(FILES ${zellwerk_data_dir}/patterns/glider.life ${zellwerk_data_dir}/patterns/pulsar.life
        ${zellwerk_sample_patterns}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zellwerk/patterns)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zellwerk)
set(CPACK_PACKAGE_VENDOR "Zellwerk")
set(CPACK_PACKAGE_CONTACT "Zellwerk developers <zellwerk@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conway's Game of Life on a wrapping board")
set(CPACK_PACKAGE_DESCRIPTION
    "Zellwerk plays Conway's Game of Life on a square board whose edges wrap\n"
    "around. Draw cells with the mouse, clear, randomise or invert the board and\n"
    "start a run. Patterns are saved to and opened from small .life text files.\n"
    "The interface is Japanese. zellwerk-run runs patterns from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The files land where the program was built to look for them.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's games section is for programs in /usr/games; these live in /usr/bin, so lintian wants x11.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/zellwerk/zellwerk")
# The shared libraries (Qt, libstdc++) come from dpkg-shlibdeps; the Japanese interface needs a
# Japanese font, and Qt's own dialogs speak Japanese only with its translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
