# `make package-windows`: krokit-<version>-win64.zip in the Windows build tree,
# holding one folder with the programs (the list of CMakeLists.txt), README.txt and the man pages as
# plain text, every text with CR LF line ends for the Windows console and editors.
#
# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DVERSION=... -DSTRIP=... -DPROGRAMS="a;b"
#       -P cmake/package-windows.cmake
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
  # The page as the console shows it: no overstrikes, no escape sequences.
  execute_process(COMMAND groff -man -Tascii -rLL=78n -P-cbou ${SOURCE_DIR}/man/${program}.1
                  OUTPUT_VARIABLE page RESULT_VARIABLE failed)
  if(failed OR page STREQUAL "")
    message(FATAL_ERROR "groff could not format man/${program}.1")
  endif()
  write_dos_text(${stage}/${program}.txt "${page}")
endforeach()

file(READ ${SOURCE_DIR}/README.md readme)
write_dos_text(${stage}/README.txt "${readme}")

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${BUILD_DIR}/${name}.zip --format=zip ${name}
                WORKING_DIRECTORY ${BUILD_DIR}/package RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${name}.zip")
endif()
file(SIZE ${BUILD_DIR}/${name}.zip size)
message(STATUS "${BUILD_DIR}/${name}.zip: ${size} bytes")
