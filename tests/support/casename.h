// Names for tests: of parameterised cases from their `what` text, and of
// the running test for the files and directories it makes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// `what` with every character that a test name cannot hold made '_'.
inline std::string NameOf(std::string what)
{
    for (char& ch : what)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return what;
}

template <class CASE>
std::string CaseName(const testing::TestParamInfo<CASE>& info)
{
    return NameOf(info.param.what);
}

// "Suite.Test/3" of the running test as "Suite_Test_3", fit for a file name.
inline std::string RunningTestName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return NameOf(std::string(test->test_suite_name()) + "." + test->name());
}
