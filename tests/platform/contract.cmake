# The contract suites of platform/: one test source per OS-neutral header, built into
# platform_tests against the back end of the system at hand, on Linux by tests/platform/ and for
# Windows by tests/windows/ (run under Wine). A back end skips, with GTEST_SKIP and the reason,
# only what it cannot have there.
set(KELMORA_PLATFORM_CONTRACT_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ConsoleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataUpdateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DurableFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExceptionReportTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExceptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileBytesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnedFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessSignalsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunFolderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunInPlaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RuntimeFolderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleInstanceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8Test.cpp)

# The contract suites of the desktop that a program without a window gets (WindowlessDesktop.h),
# which need a window system: built into desktop_tests, on Linux a test program of its own that
# runs on the X11 display (label "display", under xvfb-run), for Windows one under Wine. Their
# windows come from tests/support/TestWindows.h.
set(KELMORA_DESKTOP_CONTRACT_TESTS ${CMAKE_CURRENT_LIST_DIR}/TopLevelWindowsTest.cpp)

# Adds the suites to the test program target, and beside it the programs they start:
# start_probe for the start tests, guard_holder for the guard across processes, console_probe for
# the console tests, in_place_probe for the tests of RunInPlace.
function(kelmora_platform_contract_tests target)
  add_executable(start_probe ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/start_probe.cpp)
  add_executable(guard_holder ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/guard_holder.cpp)
  target_link_libraries(guard_holder PRIVATE platform)
  add_executable(console_probe ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/console_probe.cpp)
  target_link_libraries(console_probe PRIVATE platform)
  # No console of its own on Windows, as the update checker, which attaches to its parent's.
  set_target_properties(console_probe PROPERTIES WIN32_EXECUTABLE ON)
  add_executable(in_place_probe ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/in_place_probe.cpp)
  target_link_libraries(in_place_probe PRIVATE platform)
  set_target_properties(in_place_probe PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(${target} PRIVATE ${KELMORA_PLATFORM_CONTRACT_TESTS})
  add_dependencies(${target} start_probe guard_holder console_probe in_place_probe)
endfunction()
