// Names for the files a test writes. Tests of one suite run side by side under ctest, and so do
// the suites of other checkouts and builds on the same machine; a WebAssembly build under node
// has one process id for every process. A name made of the running test's own name, the process
// id and a random number is used by no other test at the same moment.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <string_view>

inline std::string UniqueTempPath(std::string_view stem) {
    std::string name(stem);
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += std::string("-") + test->test_suite_name() + "." + test->name();
    }
    std::random_device random;
    name += "-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    return ::testing::TempDir() + name;
}
