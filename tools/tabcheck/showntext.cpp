#include "tools/tabcheck/showntext.h"

#include "tools/tabcheck/reporttext.h"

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
    if (text.size() <= LONGEST)
        return ReportText(Escaped(text));
    return ReportText(Escaped(text.substr(0, CUT))) + "... (" + std::to_string(text.size())
           + " characters)";
}
