# `make package-windows`: krokit-<version>-win64.zip in the Windows build tree,
# holding one folder with the programs, README.txt (written for Windows), each
# man page as Windows text (results.txt, ...), LICENSE.txt and the examples.
# Every text has CR LF line ends for the Windows console and editors; the
# examples are copied byte for byte.
#
# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DVERSION=... -DSTRIP=... -DPROGRAMS="a;b"
#       -P cmake/package-windows.cmake
include(${CMAKE_CURRENT_LIST_DIR}/manpage.cmake)

set(name krokit-${VERSION}-win64)
set(stage ${BUILD_DIR}/package/${name})
file(REMOVE_RECURSE ${BUILD_DIR}/package)
file(MAKE_DIRECTORY ${stage})

function(write_dos_text path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()

foreach(program IN LISTS PROGRAMS)
  file(COPY ${BUILD_DIR}/bin/${program}.exe DESTINATION ${stage})
  if(STRIP)
    execute_process(COMMAND ${STRIP} ${stage}/${program}.exe RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip ${program}.exe failed")
    endif()
  endif()
  # The page's Windows text (register Wn), its references to the other pages'
  # files, as the console shows it: no overstrikes, no escape sequences.
  file(READ ${SOURCE_DIR}/man/${program}.1 page)
  krokit_page_for_layout("${page}" windows "${PROGRAMS}" page)
  file(WRITE ${BUILD_DIR}/package/${program}.1 "${page}")
  execute_process(COMMAND groff -man -Tascii -rLL=78n -rWn=1 -P-cbou ${BUILD_DIR}/package/${program}.1
                  OUTPUT_VARIABLE page RESULT_VARIABLE failed)
  if(failed OR page STREQUAL "")
    message(FATAL_ERROR "groff could not format man/${program}.1")
  endif()
  # Without the header and footer lines of a printed man page ("RESULTS(1) ...").
  if(page MATCHES "^[^\n]*\n\n*(.*[^\n])\n\n*[^\n]*\n$")
    set(page "${CMAKE_MATCH_1}\n")
  endif()
  write_dos_text(${stage}/${program}.txt "${page}")
endforeach()

file(READ ${SOURCE_DIR}/packaging/windows/README.txt readme)
string(CONFIGURE "${readme}" readme @ONLY)
write_dos_text(${stage}/README.txt "${readme}")
file(READ ${SOURCE_DIR}/LICENSE license)
write_dos_text(${stage}/LICENSE.txt "${license}")
# The examples' folders; the demo script beside them is for a Linux checkout.
file(GLOB examples LIST_DIRECTORIES true ${SOURCE_DIR}/examples/*)
foreach(example IN LISTS examples)
  if(IS_DIRECTORY ${example})
    file(COPY ${example} DESTINATION ${stage}/examples)
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${BUILD_DIR}/${name}.zip --format=zip ${name}
                WORKING_DIRECTORY ${BUILD_DIR}/package RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${name}.zip")
endif()
file(SIZE ${BUILD_DIR}/${name}.zip size)
message(STATUS "${BUILD_DIR}/${name}.zip: ${size} bytes")
