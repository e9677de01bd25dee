// The window and control style bits that a Windows 3.1 dialog template
// gives its controls, named as in Win16 with 16 added: <windows.h> defines
// the plain names as macros.  The bits are the same in Win32.
#pragma once

#include <cstdint>

namespace win16 {

// Every window.
const std::uint32_t WS_CHILD16 = 0x40000000;
const std::uint32_t WS_VISIBLE16 = 0x10000000;
const std::uint32_t WS_DISABLED16 = 0x08000000;
const std::uint32_t WS_BORDER16 = 0x00800000;
const std::uint32_t WS_TABSTOP16 = 0x00010000;

// Buttons.
const std::uint32_t BS_PUSHBUTTON16 = 0x0000;
const std::uint32_t BS_DEFPUSHBUTTON16 = 0x0001;
const std::uint32_t BS_AUTOCHECKBOX16 = 0x0003;
const std::uint32_t BS_OWNERDRAW16 = 0x000B;

// Edit fields, static texts and combo boxes.
const std::uint32_t ES_PASSWORD16 = 0x0020;
const std::uint32_t ES_AUTOHSCROLL16 = 0x0080;
const std::uint32_t ES_READONLY16 = 0x0800;
const std::uint32_t SS_LEFT16 = 0x0000;
const std::uint32_t CBS_DROPDOWNLIST16 = 0x0003;

// Bits that Windows 3.1 left unused and Win32 gave a meaning: an edit
// field that takes only digits typed, a static text that tells the mouse.
const std::uint32_t ES_NUMBER32 = 0x2000;
const std::uint32_t SS_NOTIFY32 = 0x0100;

}  // namespace win16
