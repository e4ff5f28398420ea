# zellwerk_warnings(target): the project's warning set for its own code.
function(zellwerk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
