// Thin wrappers over the dialog manager's control calls, declared without
// the platform headers so that code using them builds everywhere.  Messages
// are given by their Win16 numbers (see ctlmsg.h).
//
// The Win32 build calls the real API.  The native build links a version
// for a system without windows, where every call fails and returns 0.
// (Not named SetDlgItemText and so on: <windows.h> makes those macros.)
#pragma once

#include <cstdint>

#include "win16/ctlmsg.h"
#include "win16/handles.h"

namespace win16 {

int SetItemText(HWND dialog, int id, const char* text);
int GetItemText(HWND dialog, int id, char* buffer, int size);
std::intptr_t SendItemMessage(HWND dialog, int id, CTLCLASS cls, unsigned message16,
                              std::uintptr_t wParam, std::intptr_t lParam);
void Beep(unsigned type);

}  // namespace win16
