/*
 * Counts the numbered fields once, at construction, then rebuilds an item's key and searches the
 * line again for each read.
 */
#include "tabform/text/fieldlist.h"

#include "tabform/text/decimal.h"
#include "tabform/text/fields.h"

FIELDLIST::FIELDLIST(const DYNSTR& line, const char* prefix) : line(&line), prefix(prefix), count(0)
{
    DYNSTR scratch;
    // The first gap ends the list: a0, a1 and a3 give 2.
    while (count < INT16_MAX && GetField(line, ItemKey(count), scratch))
        ++count;
}

const char* FIELDLIST::ItemKey(int16_t i)
{
    // The next call overwrites the key returned here.
    key.Assign(prefix);
    return AppendDecimal(key, i).Chars();
}

const char* FIELDLIST::GetItem(int16_t i, DYNSTR& out)
{
    return InRange(i) ? GetField(*line, ItemKey(i), out) : nullptr;
}

int16_t FIELDLIST::GetIntItem(int16_t i, int16_t defaultValue)
{
    return InRange(i) ? GetIntField(*line, ItemKey(i), defaultValue) : 0;
}
