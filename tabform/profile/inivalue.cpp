#include "tabform/profile/inivalue.h"

#include <cstring>

#include "tabform/text/ansicodepage.h"
#include "tabform/text/asciichar.h"
#include "tabform/text/scriptencoding.h"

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

std::string LineBreakRefusal(const std::string& file)
{
    return "It holds a line break, which a line of " + file + " cannot hold.";
}

std::string IniValueWritten(const char* text)
{
    const std::string value = text ? text : "";
    if (value.empty())
        return value;
    if (IniValueRead(value) != value || IsQuote(value.front()) || IsQuote(value.back()))
        return '"' + value + '"';
    return value;
}

std::string IniLettersNotHeld(const char* text)
{
    const std::size_t size = text ? std::strlen(text) : 0;
    std::string letters;
    for (std::size_t i = 0; i < size;) {
        uint32_t codePoint = 0;
        std::size_t length = Utf8CharAt(text, size, i, codePoint);
        char bytes[ANSI_CHAR_MAX];
        if (length == 0) {  // no character: the replacement character stands for it
            length = 1;
            codePoint = 0xFFFD;
        }
        if (codePoint >= 0x80 && AnsiBytesOf(codePoint, bytes) == 0) {
            const std::string letter =
                length == 1 && codePoint == 0xFFFD ? "\xEF\xBF\xBD" : std::string(text + i, length);
            if (letters.find(letter) == std::string::npos)
                letters += letter;
        }
        i += length;
    }
    return letters;
}
