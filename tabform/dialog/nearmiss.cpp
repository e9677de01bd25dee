/*
 * Finds the line a script probably meant for a dialog by bringing the wanted name and each line's
 * keyword and name to one loosened form, then comparing exactly.
 */
#include "tabform/dialog/nearmiss.h"

#include <cstring>

#include "tabform/dialog/linekinds.h"
#include "tabform/text/fields.h"

namespace {

// `text` in capitals without its leading and trailing white space.
void Loosen(DYNSTR& text)
{
    text.TrimLeft();
    text.TrimRight();
    text.ToUpper();
}

// `name` must arrive already loosened, since only the line's side is loosened here.
bool NearlyNames(const LINESTR& line, const DYNSTR& name)
{
    // Capitals on a copy let a key written `var` match too, and leave the caller's line as the
    // script spells it.
    DYNSTR upper(line);
    upper.ToUpper();
    DYNSTR keyword, value;
    GetKeyword(upper, keyword);
    Loosen(keyword);
    if (std::strcmp(keyword.Chars(), DIALOG_LINE.keyword) != 0
        || !GetField(upper, DIALOG_NAME_KEY, value))
        return false;
    Loosen(value);
    return std::strcmp(value.Chars(), name.Chars()) == 0;
}

}  // namespace

bool FindNearMiss(SCRIPTTEXT& script, const char* dialogName, LINESTR& line)
{
    DYNSTR name(dialogName);
    Loosen(name);
    script.Rewind();
    while (script.NextLine(line))
        if (NearlyNames(line, name))
            return true;
    return false;
}
