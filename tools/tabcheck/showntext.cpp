#include "tools/tabcheck/showntext.h"

#include "tabform/text/scriptencoding.h"
#include "tools/tabcheck/reporttext.h"

namespace {

const std::size_t LONGEST = 60;
const std::size_t CUT = 57;

std::string Escaped(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string shown;
    for (char ch : text) {
        // Unsigned, since where char is signed UTF-8 bytes from 0x80 up would be negative and get
        // escaped.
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
    // Characters are counted and cut as the code page has them, a marked
    // letter (scriptencoding.h) as one, which goes into the report as it
    // stands in UTF-8.
    const std::size_t total = Unmarked(text.c_str()).size();
    const std::size_t kept = total <= LONGEST ? total : CUT;
    std::string shown, run;
    for (std::size_t i = 0, count = 0; i < text.size() && count < kept; ++count) {
        const std::size_t marked = MarkedLetterAt(text.data() + i, text.size() - i);
        if (marked == 0) {
            run += text[i++];
            continue;
        }
        shown += ReportText(Escaped(run)) + text.substr(i + 1, marked - 1);
        run.clear();
        i += marked;
    }
    shown += ReportText(Escaped(run));
    if (total > LONGEST)
        shown += "... (" + std::to_string(total) + " characters)";
    return shown;
}
