/*
 * One template reads narrow and UTF-16 values alike, and the writer runs that same reading over a
 * text first, so quotes are added where reading would change it or where an edge is a quote.
 */
#include "tabform/profile/inivalue.h"

#include <cstring>

namespace {

const char CTRL_Z = '\x1A';

template <class CHAR>
bool IsDroppedAtEdge(CHAR ch)
{
    return (ch >= '\t' && ch <= '\r') || ch == ' ' || ch == CTRL_Z;
}

template <class CHAR>
bool IsQuote(CHAR ch)
{
    return ch == '"' || ch == '\'';
}

template <class STRING>
STRING ValueRead(const STRING& line)
{
    std::size_t begin = 0, end = line.size();
    while (begin < end && IsDroppedAtEdge(line[begin]))
        ++begin;
    while (end > begin && IsDroppedAtEdge(line[end - 1]))
        --end;
    // At least two characters, so a lone quote is not its own partner; only the outer pair goes:
    // ""a"" gives "a".
    if (end - begin >= 2 && IsQuote(line[begin]) && line[end - 1] == line[begin]) {
        ++begin;
        --end;
    }
    return line.substr(begin, end - begin);
}

}  // namespace

std::string IniValueRead(const std::string& line)
{
    return ValueRead(line);
}

std::u16string IniValueRead(const std::u16string& line)
{
    return ValueRead(line);
}

bool IniValueFitsLine(const char* text)
{
    return !text || std::strpbrk(text, "\r\n") == nullptr;
}

std::string LineBreakRefusal(const std::string& file)
{
    return "It holds a line break, which a line of " + file + " cannot hold.";
}

std::string IniValueWritten(const char* text)
{
    const std::string value = text ? text : "";
    if (value.empty())
        return value;
    // A text with a blank at its end gets quotes that keep the blank; "a is written ""a" and reads
    // back as "a.
    if (IniValueRead(value) != value || IsQuote(value.front()) || IsQuote(value.back()))
        return '"' + value + '"';
    return value;
}
