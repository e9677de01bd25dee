#ifndef TABFORM_LAYOUT_DLGTEMPLATE_H
#define TABFORM_LAYOUT_DLGTEMPLATE_H

#include <cstdint>

#include "tabform/layout/blockbuf.h"

// The in-memory dialog template of the Windows 3.1 dialog manager as TABFORM
// writes it: one constant 32-byte header, then one 17-byte record per
// control, multi-byte fields little-endian.

// Predefined control classes, stored as one class byte in a record.
const uint8_t BUTTON_CLASS = 0x80;
const uint8_t EDIT_CLASS = 0x81;
const uint8_t STATIC_CLASS = 0x82;
const uint8_t COMBOBOX_CLASS = 0x85;

// One control record before it is written: position and size in dialog
// units, control id, window style and class byte.  Its text is always empty
// and it has no creation data.
struct DLGRECORD {
    int16_t x, y, cx, cy, id;
    uint32_t style;
    uint8_t classCode;
};

// The record of each kind of control is a constant beside the code that
// makes such controls, copied and filled in per control.

const uint32_t DLGHEADER_SIZE = 32;
const uint32_t DLGRECORD_SIZE = 17;

// Append the constant header (count and size 0) or one control record; the
// result is BLOCKBUF::Append's.
uint16_t AppendHeader(BLOCKBUF& buffer);
uint16_t AppendRecord(BLOCKBUF& buffer, const DLGRECORD& record);

// Fill in the fields of the stored header.  Nothing happens while the buffer
// does not hold a whole header.
void SetHeaderCount(BLOCKBUF& buffer, uint8_t count);
void SetHeaderSize(BLOCKBUF& buffer, int16_t cx, int16_t cy);
// The stored count of control records and the dialog's size (0 without a
// header).
uint8_t HeaderCount(const BLOCKBUF& buffer);
int16_t HeaderWidth(const BLOCKBUF& buffer);
int16_t HeaderHeight(const BLOCKBUF& buffer);

#endif
