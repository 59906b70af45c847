# Install layout. `make install` (KROKIT_DEB_LAYOUT off): the programs and the
# front command `krokit` into PREFIX/bin, a man page each into PREFIX/share/man/man1,
# the bash completion into PREFIX/share/bash-completion/completions.
# The Debian package (KROKIT_DEB_LAYOUT on): only `krokit` in bin/, the programs in
# libexec/krokit/ (Debian's `extract` package owns /usr/bin/extract), the man pages
# compressed and named krokit-PROGRAM.1.gz, the copyright, changelog, README and
# the examples' folders under share/doc/krokit/, the completion of krokit. Only programs that are built get rules. PREFIX comes from
# CMAKE_INSTALL_PREFIX or `cmake --install --prefix`; DESTDIR stages the whole tree.
include(GNUInstallDirs)

option(KROKIT_DEB_LAYOUT "Install as the Debian package lays out its files" OFF)

if(KROKIT_DEB_LAYOUT)
  set(KROKIT_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/krokit)
  set(KROKIT_PAGE_PREFIX krokit-)
else()
  set(KROKIT_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  set(KROKIT_PAGE_PREFIX "")
endif()

# The front command finds the programs relative to its own folder, so that an
# install moved with --prefix still works.
file(RELATIVE_PATH KROKIT_PROGRAM_RELDIR /${CMAKE_INSTALL_BINDIR} /${KROKIT_PROGRAM_DIR})
if(KROKIT_PROGRAM_RELDIR STREQUAL "")
  set(KROKIT_PROGRAM_RELDIR .)
endif()
string(REPLACE ";" " " KROKIT_PROGRAM_LIST "${KROKIT_BUILT_PROGRAMS}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/krokit.in ${CMAKE_BINARY_DIR}/krokit @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/krokit.bash-completion.in
               ${CMAKE_BINARY_DIR}/completion/krokit @ONLY)

# Debian wants its man pages compressed without a time stamp (gzip -n); their
# references name the pages as the package installs them.
function(krokit_man_page source installed_name)
  if(KROKIT_DEB_LAYOUT)
    set(page ${CMAKE_BINARY_DIR}/man/${installed_name}.1.gz)
    set(named ${CMAKE_BINARY_DIR}/man/${installed_name}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${named} -DLAYOUT=deb
              "-DPROGRAMS=${KROKIT_PROGRAMS}" -P ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
      COMMAND gzip -9n -c ${named} > ${page}
      DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake VERBATIM)
    add_custom_target(man-${installed_name} ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manpages)
  else()
    install(FILES ${source} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            RENAME ${installed_name}.1 COMPONENT manpages)
  endif()
endfunction()

foreach(program IN LISTS KROKIT_BUILT_PROGRAMS)
  install(TARGETS ${program}
          RUNTIME DESTINATION ${KROKIT_PROGRAM_DIR}
          COMPONENT programs)
  krokit_man_page(${PROJECT_SOURCE_DIR}/man/${program}.1 ${KROKIT_PAGE_PREFIX}${program})
  if(KROKIT_DEB_LAYOUT AND CMAKE_STRIP)
    # Stripped as Debian strips: no symbols, no compiler notes.
    install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded
                    --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KROKIT_PROGRAM_DIR}/${program}\"
                    RESULT_VARIABLE failed)
            if(failed)
              message(FATAL_ERROR \"strip ${program}: \${failed}\")
            endif()"
            COMPONENT programs)
  endif()
endforeach()
install(PROGRAMS ${CMAKE_BINARY_DIR}/krokit DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT programs)

# bash-completion loads a command's completion from the file of its name: krokit's,
# and where the programs are on PATH by name (not in the package, whose programs
# are not) the same file under each program's name.
set(KROKIT_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_BINARY_DIR}/completion/krokit DESTINATION ${KROKIT_COMPLETION_DIR}
        COMPONENT programs)
if(NOT KROKIT_DEB_LAYOUT)
  foreach(program IN LISTS KROKIT_BUILT_PROGRAMS)
    install(FILES ${CMAKE_BINARY_DIR}/completion/krokit DESTINATION ${KROKIT_COMPLETION_DIR}
            RENAME ${program} COMPONENT programs)
  endforeach()
endif()
krokit_man_page(${PROJECT_SOURCE_DIR}/man/krokit.1 krokit)

if(KROKIT_DEB_LAYOUT)
  set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${changelog})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}
                ${PROJECT_SOURCE_DIR}/README.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
  # The made-up session the README's examples run on; demo.sh is the checkout's.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          COMPONENT programs PATTERN demo.sh EXCLUDE)
endif()
