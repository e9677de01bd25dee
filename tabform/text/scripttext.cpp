#include "tabform/text/scripttext.h"

#include <cstring>

#include "tabform/text/span.h"

namespace {

const char COMMENT = ';';

}  // namespace

SCRIPTTEXT::SCRIPTTEXT(HINSTANCE instance, const char* path, const char* resourceType,
                       READWATCH* watch)
    : read(), text(resourceType ? ReadScriptResource(instance, path, resourceType, read)
                                : ReadScriptFile(path, read, watch)),
      cursor(0)
{
}

SCRIPTTEXT::~SCRIPTTEXT()
{
    delete text;
}

void SCRIPTTEXT::Rewind()
{
    cursor = 0;
}

// The line feed is searched from the cursor on, not with FindChar, which
// takes the length of the whole text first: once per line, that would make
// reading the script grow with the square of its size.
const char* SCRIPTTEXT::NextLine(DYNSTR& out)
{
    if (!text || cursor < 0)
        return nullptr;
    const char* chars = text->Chars();
    for (;;) {
        const char* nl = std::strchr(chars + cursor, '\n');
        if (!nl)
            break;
        int16_t from = cursor;
        cursor = static_cast<int16_t>(nl - chars + 1);
        if (chars[from] != COMMENT)
            return CopyLine(from, static_cast<int16_t>(nl - chars), out);
    }
    int16_t from = cursor;
    cursor = -1;
    if (chars[from] == '\0' || chars[from] == COMMENT)
        return nullptr;
    return CopyLine(from, static_cast<int16_t>(from + std::strlen(chars + from)), out);
}

const char* SCRIPTTEXT::CopyLine(int16_t from, int16_t end, DYNSTR& out)
{
    AssignSpan(out, text->Chars() + from, static_cast<std::size_t>(end - from));
    return out.Chars();
}
