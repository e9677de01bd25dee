#include "tools/tabcheck/fieldscan.h"

#include "tabform/text/fields.h"

std::vector<FIELD> FieldsOf(const DYNSTR& line)
{
    std::vector<FIELD> fields;
    const int16_t length = static_cast<int16_t>(line.Length());
    for (int16_t i = 1; i < length; ++i) {
        if (!IsSeparatorAt(line, '|', i))
            continue;
        int16_t end = static_cast<int16_t>(i + 1);
        while (end < length && !IsSeparatorAt(line, '|', end) && !IsSeparatorAt(line, '=', end))
            ++end;
        fields.push_back({std::string(line.Chars() + i + 1, line.Chars() + end),
                          IsSeparatorAt(line, '=', end) != 0, static_cast<std::size_t>(i + 1)});
    }
    return fields;
}

int FieldTaken(const std::vector<FIELD>& fields, const std::string& key)
{
    // Only the length of `key` is compared, so looking up VAR also takes VARX=1.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].hasValue && fields[i].key.compare(0, key.size(), key) == 0)
            return static_cast<int>(i);
    return -1;
}
