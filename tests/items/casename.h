// Names of parameterised cases from their `what` text.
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
