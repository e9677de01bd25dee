#include "tools/tabcheck/showntext.h"

#include "tabform/text/scriptencoding.h"

namespace {

const std::size_t LONGEST = 60;
const std::size_t CUT = 57;

std::string Escaped(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string shown;
    for (char ch : text) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F)
            shown += std::string("\\x") + HEX[byte >> 4] + HEX[byte & 15];
        else
            shown += ch;
    }
    return shown;
}

}  // namespace

std::string ShownText(const std::string& text)
{
    // A letter the code page lacks as a '?', as the report is in the code
    // page; the warnings about the reading name each by its code point.
    const std::string held = Unmarked(text.c_str());
    if (held.size() <= LONGEST)
        return Escaped(held);
    return Escaped(held.substr(0, CUT)) + "... (" + std::to_string(held.size()) + " characters)";
}
