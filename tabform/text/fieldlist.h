#ifndef TABFORM_TEXT_FIELDLIST_H
#define TABFORM_TEXT_FIELDLIST_H

#include <cstdint>

#include "tabform/text/dynstr.h"

// The numbered fields prefix0, prefix1, ... of one line read as a list.  The
// count is the number of consecutive keys from 0 found when the list is made.
// The line is borrowed: it must outlive the list and stay unchanged.
class FIELDLIST {
public:
    FIELDLIST(const DYNSTR& line, const char* prefix);

    int16_t Count() const { return count; }
    // The key of item i: the prefix followed by i in decimal.
    const char* ItemKey(int16_t i);
    // Null for i outside 0..Count()-1, leaving `out` as it was.
    const char* GetItem(int16_t i, DYNSTR& out);
    // 0 for i outside 0..Count()-1.
    int16_t GetIntItem(int16_t i, int16_t defaultValue);

private:
    bool InRange(int16_t i) const { return i >= 0 && i < count; }

    const DYNSTR* line;
    DYNSTR prefix;
    int16_t count;
    DYNSTR key;
};

#endif
