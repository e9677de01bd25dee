/*
 * Searches backwards for the last separator and ends the path there by overwriting it with a
 * terminator.
 */
#include "tabform/main/modulepath.h"

void CutToDirectory(DYNSTR& path)
{
    for (int16_t i = static_cast<int16_t>(path.Length() - 1); i >= 0; --i) {
        const char ch = path.CharAt(i);
        if (ch == '\\' || ch == ':') {
            path.CharAt(i) = '\0';
            return;
        }
    }
    path.Assign(".");
}
