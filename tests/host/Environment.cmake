# Read by ctest after the discovered host tests are defined: every one of them runs with the
# drivers that need no display and no sound card. (gtest_discover_tests in CMake 3.25 splits a
# list handed to its PROPERTIES, so the two variables are set here instead.)
if(host_tests_TESTS)
  set_tests_properties(${host_tests_TESTS} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endif()
