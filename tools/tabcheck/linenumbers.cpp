#include "tools/tabcheck/linenumbers.h"

#include <memory>

#include "tabform/text/asciichar.h"
#include "tabform/text/normalise.h"

// Where a normalised line came from is found with the normaliser itself.
// Its decisions depend only on white space, line feeds and continuation
// backslashes; every other byte is passed through, whatever it is.  So the
// file's bytes are normalised once more with each such byte replaced by a
// code for the number of its line: the same bytes survive, and the code
// at the start of each normalised line tells where it began.  Two codes
// (two digits of base CODES) reach past the longest script's line count.

namespace {

const char CTRL_Z = '\x1A';
const int FIRST_CODE = 0x21;
const int CODES = 0x100 - FIRST_CODE - 1;  // all but the backslash

char Code(int digit)
{
    const int byte = FIRST_CODE + digit;
    return static_cast<char>(byte >= '\\' ? byte + 1 : byte);
}

int Digit(char code)
{
    const int byte = static_cast<unsigned char>(code);
    return (byte > '\\' ? byte - 1 : byte) - FIRST_CODE;
}

// The bytes the normaliser looks at: white space and a backslash that
// continues its line (one directly before a line feed, itself not after a
// backslash).
bool Structural(const std::string& text, std::size_t i)
{
    const char ch = text[i];
    return IsWhiteChar(ch)
           || (ch == '\\' && i > 0 && text[i - 1] != '\\' && i + 1 < text.size()
               && text[i + 1] == '\n');
}

// `kept` with every other byte replaced by digit `place` of its line's
// number, normalised.
std::string CodedNormalised(const std::string& kept, int place)
{
    std::string coded = kept;
    int line = 1;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!Structural(kept, i))
            coded[i] = Code(place == 0 ? line % CODES : line / CODES);
        if (kept[i] == '\n')
            ++line;
    }
    std::unique_ptr<DYNSTR> text(NormaliseBytes(coded.data(), coded.size()));
    return text ? text->Chars() : std::string();
}

}  // namespace

std::string KeptScriptBytes(const std::string& file)
{
    std::string kept;
    for (char ch : file) {
        if (ch == CTRL_Z)
            break;
        if (ch != '\r')
            kept += ch;
    }
    return kept;
}

std::vector<NUMBEREDLINE> NumberedLines(const std::string& kept)
{
    std::vector<NUMBEREDLINE> lines;
    // The reader's text ends at a NUL byte.
    const std::string text = kept.substr(0, kept.find('\0'));
    std::unique_ptr<DYNSTR> normalised(NormaliseBytes(text.data(), text.size()));
    if (!normalised)
        return lines;
    const std::string plain = normalised->Chars();
    const std::string low = CodedNormalised(text, 0);
    const std::string high = CodedNormalised(text, 1);
    if (low.size() != plain.size() || high.size() != plain.size())
        return lines;
    for (std::size_t start = 0; start < plain.size();) {
        std::size_t end = plain.find('\n', start);
        if (end == std::string::npos)
            end = plain.size();
        lines.push_back(
            {plain.substr(start, end - start), Digit(high[start]) * CODES + Digit(low[start])});
        start = end + 1;
    }
    return lines;
}
