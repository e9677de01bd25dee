// Any bytes as a script file: read (decoded when they are UTF-8 or UTF-16)
// and normalised by SCRIPTTEXT, every line taken apart by the field
// functions and FIELDLIST, and the writers checked to round-trip the values
// read; and the same bytes decoded as each encoding into a block of exactly
// the room it is given, every '?' told where it stands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/scratchscript.h"
#include "tabform/text/asciichar.h"
#include "tabform/text/fieldlist.h"
#include "tabform/text/fields.h"
#include "tabform/text/linestr.h"
#include "tabform/text/scriptencoding.h"
#include "tabform/text/scripttext.h"

namespace {

bool EndsInBackslash(const DYNSTR& text)
{
    return text.Length() > 0 && text.CharAt(static_cast<int16_t>(text.Length() - 1)) == '\\';
}

// A value read from a line, written as a field and read back: the same
// value, and the field after it intact.  A value ending in a backslash
// escapes the '|' after it and is left out.
void CheckRoundTrip(const DYNSTR& value)
{
    if (EndsInBackslash(value))
        return;
    DYNSTR line("X");
    AppendField(line, "K", value.Chars());
    AppendIntField(line, "N", -7);
    DYNSTR back;
    Require(GetField(line, "K", back) != nullptr && std::strcmp(back.Chars(), value.Chars()) == 0);
    Require(GetIntField(line, "N", 0) == -7);
}

void TakeApart(const DYNSTR& line)
{
    DYNSTR out;
    Require(GetKeyword(line, out) != nullptr && out.Length() <= line.Length());
    CheckRoundTrip(out);
    const char* const keys[] = {"VAR", "LABEL", "G1", "R0", "", "|", "=", "\\"};
    for (const char* key : keys) {
        if (GetField(line, key, out))
            CheckRoundTrip(out);
        GetIntField(line, key, 8);
    }
    for (const char* prefix : {"G", "R", ""}) {
        FIELDLIST list(line, prefix);
        for (int16_t i = -1; i <= list.Count(); ++i) {
            Require((list.GetItem(i, out) != nullptr) == (i >= 0 && i < list.Count()));
            list.GetIntItem(i, 5);
        }
    }
    for (int16_t i = -1; i <= static_cast<int16_t>(line.Length()); ++i) {
        IsSeparatorAt(line, '|', i);
    }
}

// Each '?' or marked letter told lies inside the text, after the one told
// before; a byte that forms no character is a '?'.
class QUESTIONMARKS final : public DECODEWATCH {
public:
    QUESTIONMARKS(const char* text, std::size_t room) : text(text), room(room) {}
    void Unrepresentable(std::size_t offset, uint32_t codePoint) override
    {
        Require(offset < room);
        const bool marked = MarkedLetterAt(text + offset, room - offset) != 0;
        Require((text[offset] == '?' || (marked && codePoint != 0xFFFD))
                && (count == 0 || offset > last));
        last = offset;
        ++count;
        formsNone = formsNone || codePoint == 0xFFFD;
    }
    bool formsNone = false;  // some bytes formed no character

private:
    const char* text;
    std::size_t room;
    std::size_t last = 0;
    std::size_t count = 0;
};

void DecodeAsEach(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    for (SCRIPTENCODING encoding :
         {ENCODING_ANSI, ENCODING_UTF8, ENCODING_UTF8_MARK, ENCODING_UTF16LE, ENCODING_UTF16BE}) {
        for (UNHELD unheld : {UNHELD::QUESTION_MARK, UNHELD::MARKED}) {
            const std::size_t room = DecodedRoom(encoding, size, unheld);
            // Exactly the room, so the sanitizer sees a byte written past it.
            char* out = static_cast<char*>(std::malloc(room ? room : 1));
            Require(out != nullptr);
            QUESTIONMARKS marks(out, room);
            Require(DecodeScript(bytes, size, encoding, out, &marks, unheld) <= room);
            // Bytes taken for UTF-8 without a mark are UTF-8 throughout: a
            // U+FFFD told there is one that the text itself holds.
            Require(!(encoding == ENCODING_UTF8 && DetectEncoding(bytes, size) == ENCODING_UTF8)
                    || !marks.formsNone
                    || std::string(bytes, size).find("\xEF\xBF\xBD") != std::string::npos);
            std::free(out);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SCRATCHSCRIPT scratch("script_fuzz");
    DecodeAsEach(data, size);
    SCRIPTTEXT script(nullptr, scratch.Write(data, size), nullptr);
    LINESTR line;
    for (int pass = 0; pass < 2; ++pass) {
        while (const char* text = script.NextLine(line)) {
            Require(line.Length() > 0 && std::strchr(text, '\n') == nullptr);
            Require(!IsWhiteChar(text[0]) && text[0] != ';');
            TakeApart(line);
        }
        script.Rewind();
    }
    return 0;
}
