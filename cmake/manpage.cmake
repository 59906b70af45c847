# A man page as one kind of install names the others. The sources name the pages as
# `make install` installs them (`.BR results (1)`); the Debian package installs
# them as krokit-results(1), and the Windows zip as results.txt beside the
# programs, with no page for the front command, which it does not hold.
#
# Script mode: cmake -DINPUT=man/x.1 -DOUTPUT=... -DLAYOUT=deb|windows
#                    "-DPROGRAMS=results;impscore;..." -P cmake/manpage.cmake

# Sets `result` to `text` with its references to the pages of PROGRAMS made right
# for LAYOUT (plain, deb or windows).
function(krokit_page_for_layout text layout programs result)
  string(REPLACE ";" "|" names "${programs}")
  if(layout STREQUAL "deb")
    string(REGEX REPLACE "\n\\.BR (${names}) \\(1\\)" "\n.BR krokit\\\\-\\1 (1)" text "${text}")
  elseif(layout STREQUAL "windows")
    string(FIND "${text}" "\n.SH \"SEE ALSO\"\n" at)
    if(at EQUAL -1)
      set(body "${text}")
      set(seeAlso "")
    else()
      string(SUBSTRING "${text}" 0 ${at} body)
      string(SUBSTRING "${text}" ${at} -1 seeAlso)
    endif()
    # In the text a program is named as it is typed; under SEE ALSO by its file.
    string(REGEX REPLACE "\n\\.BR (${names}) \\(1\\)\n" "\n.B \\1\n" body "${body}")
    string(REGEX REPLACE "\n\\.BR (${names}) \\(1\\)" "\n.BR \\1 " body "${body}")
    string(REGEX REPLACE "\n\\.BR krokit \\(1\\),?\n" "\n" seeAlso "${seeAlso}")
    string(REGEX REPLACE "\n\\.BR (${names}) \\(1\\)" "\n.BR \\1.txt " seeAlso "${seeAlso}")
    set(text "${body}${seeAlso}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  file(READ ${INPUT} page)
  krokit_page_for_layout("${page}" "${LAYOUT}" "${PROGRAMS}" page)
  file(WRITE ${OUTPUT} "${page}")
endif()
