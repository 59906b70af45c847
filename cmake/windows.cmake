# What the Windows build adds to each program: a version resource whose
# description is the NAME line of the program's man page, so that it is written
# once for every program the kit has.
enable_language(RC)

function(krokit_version_resource program)
  file(STRINGS ${PROJECT_SOURCE_DIR}/man/${program}.1 name_line REGEX "^${program} \\\\- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^${program} \\\\- " "" summary "${name_line}")
  set(PROGRAM ${program})
  set(DESCRIPTION "${program}: ${summary}")
  set(rc ${CMAKE_BINARY_DIR}/generated/${program}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
  target_sources(${program} PRIVATE ${rc})
endfunction()
