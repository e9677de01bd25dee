/*
 * Trims and unquotes stored values, and uses that same reading to decide whether a text needs
 * quotes before it is written.
 */
#include "tabform/profile/inivalue.h"

#include <cstring>

#include "tabform/text/asciichar.h"

namespace {

const char CTRL_Z = '\x1A';

bool IsDroppedAtEdge(char ch)
{
    return IsWhiteChar(ch) || ch == CTRL_Z;
}

bool IsQuote(char ch)
{
    return ch == '"' || ch == '\'';
}

}  // namespace

std::string IniValueRead(const std::string& line)
{
    std::size_t begin = 0, end = line.size();
    while (begin < end && IsDroppedAtEdge(line[begin]))
        ++begin;
    while (end > begin && IsDroppedAtEdge(line[end - 1]))
        --end;
    // The length test keeps a lone quote, which would otherwise match itself and leave end before
    // begin.
    if (end - begin >= 2 && IsQuote(line[begin]) && line[end - 1] == line[begin]) {
        ++begin;
        --end;
    }
    return line.substr(begin, end - begin);
}

bool IniValueFitsLine(const char* text)
{
    return !text || std::strpbrk(text, "\r\n") == nullptr;
}

std::string IniValueWritten(const char* text)
{
    const std::string value = text ? text : "";
    if (value.empty())
        return value;
    // Blanks at an edge force quotes: " a" alone would be read back as "a".
    if (IniValueRead(value) != value || IsQuote(value.front()) || IsQuote(value.back()))
        return '"' + value + '"';
    return value;
}
