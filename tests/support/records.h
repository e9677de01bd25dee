// The control records of a dialog template, read back for tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "tabform/layout/blockbuf.h"
#include "tabform/layout/dlgtemplate.h"

// The styles of the records, as numbers.
const uint32_t LABEL_STYLE = 0x50000000;
const uint32_t EDIT_STYLE = 0x50810080;
const uint32_t CHECK_STYLE = 0x50010003;
const uint32_t CHOICE_STYLE = 0x50010003;
const uint32_t BUTTON_STYLE = 0x50010000;
const uint32_t OK_STYLE = 0x50010001;
const uint32_t CANCEL_STYLE = 0x50010000;
const uint32_t TAB_STYLE = 0x5000000B;
const uint32_t FILLER_STYLE_BITS = 0x5800000B;

// A record read back is compared field by field with the one expected.
using RECORD = DLGRECORD;

// Each kind of control record, x, y, cx and cy 0, by the numbers above.
const RECORD OK_CONTROL = {0, 0, 0, 0, 1, OK_STYLE, 0x80};
const RECORD CANCEL_CONTROL = {0, 0, 0, 0, 2, CANCEL_STYLE, 0x80};
const RECORD TAB_CONTROL = {0, 0, 0, 0, 0, TAB_STYLE, 0x80};
const RECORD FILLER_CONTROL = {0, 0, 0, 0, -1, FILLER_STYLE_BITS, 0x80};
const RECORD LABEL_CONTROL = {0, 0, 0, 0, 0, LABEL_STYLE, 0x82};
const RECORD EDIT_CONTROL = {0, 0, 0, 0, 0, EDIT_STYLE, 0x81};
const RECORD CHECK_CONTROL = {0, 0, 0, 0, 0, CHECK_STYLE, 0x80};
const RECORD CHOICE_CONTROL = {0, 0, 0, 0, 0, CHOICE_STYLE, 0x85};

inline bool operator==(const RECORD& a, const RECORD& b)
{
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.id == b.id
           && a.style == b.style && a.classCode == b.classCode;
}

inline std::ostream& operator<<(std::ostream& out, const RECORD& r)
{
    return out << "{x " << r.x << ", y " << r.y << ", cx " << r.cx << ", cy " << r.cy << ", id "
               << r.id << ", style 0x" << std::hex << r.style << ", class 0x" << int(r.classCode)
               << std::dec << "}";
}

inline int16_t WordAt(const unsigned char* at)
{
    return static_cast<int16_t>(at[0] | (at[1] << 8));
}

inline RECORD RecordAt(const unsigned char* at)
{
    const uint32_t style =
        uint32_t(at[10]) | uint32_t(at[11]) << 8 | uint32_t(at[12]) << 16 | uint32_t(at[13]) << 24;
    return {WordAt(at),     WordAt(at + 2), WordAt(at + 4), WordAt(at + 6),
            WordAt(at + 8), style,          at[14]};
}

// The records from byte `offset` of `buffer` to its end; each must carry an
// empty text and no creation data.
inline std::vector<RECORD> RecordsOf(const BLOCKBUF& buffer, uint32_t offset = 0)
{
    std::vector<RECORD> records;
    for (uint32_t at = offset; at + DLGRECORD_SIZE <= buffer.Length(); at += DLGRECORD_SIZE) {
        const unsigned char* bytes = buffer.Data() + at;
        if (bytes[15] != 0 || bytes[16] != 0)
            break;
        records.push_back(RecordAt(bytes));
    }
    return records;
}
