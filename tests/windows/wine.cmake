# The Windows build's tests run under Wine: the same end-to-end cases through the
# emulator prefix of run_case.sh, and the unit tests that are not POSIX-only.
set(KROKIT_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
set(KROKIT_WINE ${CMAKE_BINARY_DIR}/wine.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${KROKIT_WINE} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(KROKIT_CASE_EMULATOR --emulator ${KROKIT_WINE})
set(CMAKE_CROSSCOMPILING_EMULATOR ${KROKIT_WINE})
# The unit tests found in each test program need the fixture below too.
set(KROKIT_UNIT_TEST_PROPERTIES FIXTURES_REQUIRED wine)

# Every test needs the prefix ready and its wineserver up; the last one ends it.
add_test(NAME wine.prepare COMMAND ${KROKIT_WINE} --prepare)
set_tests_properties(wine.prepare PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 LABELS "e2e;unit")
add_test(NAME wine.stop COMMAND ${KROKIT_WINE} --stop)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine LABELS "e2e;unit")

# Called once every test is added: each needs the fixture, and a case known to
# differ under Wine (its wine-differs file says why) reports a skip with 77.
function(krokit_wine_fixture)
  get_property(tests DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY TESTS)
  list(REMOVE_ITEM tests wine.prepare wine.stop)
  if(tests)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77)
  endif()
endfunction()

# GoogleTest built from its sources for this target, where Debian ships them.
set(KROKIT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
if(EXISTS ${KROKIT_GTEST_SOURCE}/CMakeLists.txt AND NOT TARGET GTest::gtest_main)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KROKIT_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
