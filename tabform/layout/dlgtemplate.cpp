/*
 * Builds a dialog template in a byte buffer and patches it afterwards. AppendHeader has to come
 * first, because the setters and getters address the header at fixed offsets from the buffer's
 * start. Each AppendRecord then adds one control, and the count and size are filled in once they
 * are known.
 */
#include "tabform/layout/dlgtemplate.h"

namespace {

// Field offsets in the header.
const uint32_t COUNT_OFFSET = 4;
// The 4-byte style, the count byte and the 2-byte x and y come before cx, so it starts at 4 + 1 +
// 2 + 2 = 9.
const uint32_t CX_OFFSET = 9;
const uint32_t CY_OFFSET = 11;

// WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_ABSALIGN; the count, x, y, cx
// and cy; empty menu, class and caption; 8-point "MS Sans Serif".
// clang-format off
const unsigned char HEADER[DLGHEADER_SIZE] = {
    0xC1, 0x00, 0x08, 0x00,
    0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00,
    0x08, 0x00,
    'M', 'S', ' ', 'S', 'a', 'n', 's', ' ', 'S', 'e', 'r', 'i', 'f', 0x00,
};
// clang-format on

void PutWord(unsigned char* at, int16_t value)
{
    const uint16_t bits = static_cast<uint16_t>(value);
    at[0] = static_cast<unsigned char>(bits & 0xFF);
    at[1] = static_cast<unsigned char>(bits >> 8);
}

int16_t WordAt(const unsigned char* at)
{
    // The cast restores the sign: bytes FE FF give 65534, which becomes -2.
    return static_cast<int16_t>(at[0] | at[1] << 8);
}

void PutLong(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool HoldsHeader(const BLOCKBUF& buffer)
{
    // An empty buffer has a null Data(), so the functions below ask here before they touch a
    // header byte.
    return buffer.Length() >= DLGHEADER_SIZE;
}

}  // namespace

uint16_t AppendHeader(BLOCKBUF& buffer)
{
    return buffer.Append(HEADER, DLGHEADER_SIZE);
}

uint16_t AppendRecord(BLOCKBUF& buffer, const DLGRECORD& record)
{
    // Packed field by field, because the struct in memory may hold padding that the 17-byte record
    // must not have.
    unsigned char bytes[DLGRECORD_SIZE];
    PutWord(bytes + 0, record.x);
    PutWord(bytes + 2, record.y);
    PutWord(bytes + 4, record.cx);
    PutWord(bytes + 6, record.cy);
    PutWord(bytes + 8, record.id);
    PutLong(bytes + 10, record.style);
    bytes[14] = record.classCode;
    bytes[15] = 0;  // empty text
    bytes[16] = 0;  // no creation data
    return buffer.Append(bytes, DLGRECORD_SIZE);
}

void SetHeaderCount(BLOCKBUF& buffer, uint8_t count)
{
    if (HoldsHeader(buffer))
        buffer.Data()[COUNT_OFFSET] = count;
}

void SetHeaderSize(BLOCKBUF& buffer, int16_t cx, int16_t cy)
{
    if (!HoldsHeader(buffer))
        return;
    // Data() is asked for anew on each use, since an Append that grows the buffer moves its
    // storage.
    PutWord(buffer.Data() + CX_OFFSET, cx);
    PutWord(buffer.Data() + CY_OFFSET, cy);
}

uint8_t HeaderCount(const BLOCKBUF& buffer)
{
    return HoldsHeader(buffer) ? buffer.Data()[COUNT_OFFSET] : 0;
}

int16_t HeaderWidth(const BLOCKBUF& buffer)
{
    return HoldsHeader(buffer) ? WordAt(buffer.Data() + CX_OFFSET) : 0;
}

int16_t HeaderHeight(const BLOCKBUF& buffer)
{
    return HoldsHeader(buffer) ? WordAt(buffer.Data() + CY_OFFSET) : 0;
}
