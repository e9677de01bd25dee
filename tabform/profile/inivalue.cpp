#include "tabform/profile/inivalue.h"

#include <cstring>

#include "tabform/text/asciichar.h"

namespace {

bool LosesWhenRead(char ch)
{
    return IsWhiteChar(ch) || ch == '"' || ch == '\'';
}

}  // namespace

bool IniValueFitsLine(const char* text)
{
    return !text || std::strpbrk(text, "\r\n") == nullptr;
}

std::string IniValueWritten(const char* text)
{
    std::string value = text ? text : "";
    if (!value.empty() && (LosesWhenRead(value.front()) || LosesWhenRead(value.back())))
        return '"' + value + '"';
    return value;
}
