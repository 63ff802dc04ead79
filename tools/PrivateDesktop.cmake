# Tests that drive a real desktop (windows, the pointer, the sound server)
# each get a private desktop of their own: tools/with-desktop starts Xvfb on
# a free display number, openbox, and PulseAudio on a runtime folder of its
# own for the one test, and stops them when it ends. No two such tests share
# a screen, a pointer or a sound server, so ctest may run them side by side.

# Every test of the test program `target`, whether gtest_discover_tests
# lists them or add_test names the program, runs inside its own desktop.
# The wrapper is the test's launcher; listing the tests needs no desktop,
# and the wrapper runs a listing as it is. CMake before 3.29 has no test
# launcher and prefixes its emulator instead, also when not cross-compiling.
function(discmenu_tests_on_private_desktop target)
  set(wrapper ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/with-desktop)
  if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.29)
    set_property(TARGET ${target} PROPERTY TEST_LAUNCHER ${wrapper})
  else()
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${wrapper})
  endif()
endfunction()

# A test whose command is a script, not a test program, in its own desktop.
function(discmenu_add_desktop_test name)
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/with-desktop ${ARGN})
endfunction()
