#include "tabform/text/scripttext.h"

#include "tabform/text/scriptsource.h"
#include "tabform/text/span.h"

namespace {

const char COMMENT = ';';

}  // namespace

SCRIPTTEXT::SCRIPTTEXT(HINSTANCE instance, const char* path, const char* resourceType)
    : text(resourceType ? ReadScriptResource(instance, path, resourceType) : ReadScriptFile(path)),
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

const char* SCRIPTTEXT::NextLine(DYNSTR& out)
{
    if (!text || cursor < 0) return nullptr;
    for (;;) {
        int16_t nl = text->FindChar('\n', cursor, 0);
        if (nl < 0) break;
        int16_t from = cursor;
        cursor = static_cast<int16_t>(nl + 1);
        if (text->CharAt(from) != COMMENT) return CopyLine(from, nl, out);
    }
    int16_t from = cursor;
    cursor = -1;
    char first = text->CharAt(from);
    if (first == '\0' || first == COMMENT) return nullptr;
    return CopyLine(from, static_cast<int16_t>(text->Length()), out);
}

const char* SCRIPTTEXT::CopyLine(int16_t from, int16_t end, DYNSTR& out)
{
    AssignSpan(out, text->Chars() + from, static_cast<std::size_t>(end - from));
    return out.Chars();
}
