// Any bytes as a script file: read and normalised by SCRIPTTEXT, every line
// taken apart by the field functions and FIELDLIST, and the writers checked
// to round-trip the values read.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SCRATCHSCRIPT scratch("script_fuzz");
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
