# SPDX-License-Identifier: GPL-3.0-or-later
# zellwerk_warnings(target): the project's warning set for its own code; with ZELLWERK_WERROR (CI)
# any warning fails the build.
option(ZELLWERK_WERROR "Treat warnings in the project's own code as errors" OFF)
function(zellwerk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${ZELLWERK_WERROR}>:-Werror>)
endfunction()
