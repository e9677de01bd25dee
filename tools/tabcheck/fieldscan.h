#ifndef TOOLS_TABCHECK_FIELDSCAN_H
#define TOOLS_TABCHECK_FIELDSCAN_H

#include <string>
#include <vector>

#include "tabform/text/dynstr.h"

// The fields of one script line as the field functions see them: each
// starts after a '|' that counts as a separator (not the one at index 0);
// its key is the text up to its separator '=' or '|' or the end, as
// written (escapes not removed); only a field with a '=' has a value.
struct FIELD {
    std::string key;
    bool hasValue;
    std::size_t start;  // of its text in the line, after its '|'
};
std::vector<FIELD> FieldsOf(const DYNSTR& line);

// The index of the field that a look-up of `key` takes: the first that has
// a value and whose text begins with `key`; -1 when none does.
int FieldTaken(const std::vector<FIELD>& fields, const std::string& key);

#endif
