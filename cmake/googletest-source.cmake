# GoogleTest built from the source Debian's libgtest-dev installs, for a cross build that has no
# GoogleTest library of its own (WebAssembly). Gives GTest::gtest and GTest::gtest_main.
set(VANTOREL_GOOGLETEST_SOURCE /usr/src/googletest/googletest
    CACHE PATH "GoogleTest sources (Debian: libgtest-dev)")
if(NOT EXISTS ${VANTOREL_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VANTOREL_GOOGLETEST_SOURCE}; "
                      "scripts/install-deps.sh installs libgtest-dev.")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VANTOREL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Discovering the tests runs every suite under node once; give it time on a busy machine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
