# The Windows build's tests run under Wine: the same end-to-end cases through the
# emulator prefix of run_case.sh, and the unit tests that are not POSIX-only.
set(KROKIT_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(KROKIT_WINE ${CMAKE_BINARY_DIR}/wine.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${KROKIT_WINE} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(KROKIT_CASE_EMULATOR --emulator ${KROKIT_WINE})
set(CMAKE_CROSSCOMPILING_EMULATOR ${KROKIT_WINE})

# Every test needs the prefix ready and its wineserver up; the last one ends it.
add_test(NAME wine.prepare COMMAND ${KROKIT_WINE} --prepare)
set_tests_properties(wine.prepare PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine.stop COMMAND ${KROKIT_WINE} --stop)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

# Called once every test is added: each needs the fixture.
function(krokit_wine_fixture)
  get_property(tests DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY TESTS)
  list(REMOVE_ITEM tests wine.prepare wine.stop)
  if(tests)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()
