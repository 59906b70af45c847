# Install layout: the programs into bin/, one man page each into share/man/man1/.
# Only programs that are built get rules, so a tree with some programs missing
# still installs what it has. PREFIX comes from CMAKE_INSTALL_PREFIX or
# `cmake --install --prefix`; DESTDIR stages the whole tree.
include(GNUInstallDirs)

foreach(program IN LISTS KROKIT_BUILT_PROGRAMS)
  install(TARGETS ${program}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT programs)
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT manpages)
endforeach()
