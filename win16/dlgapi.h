// Thin wrappers over the dialog manager's control calls, declared without
// the platform headers so that code using them builds everywhere.  Messages
// are given by their Win16 numbers (see ctlmsg.h); the typed helpers below
// name each number and class once, in dlgcontrols.cpp.
//
// The Win32 build calls the real API.  The native build links a version
// for a system without windows, where every call fails and returns 0.
// (Not named SetDlgItemText and so on: <windows.h> makes those macros.)
#pragma once

#include <cstdint>

#include "win16/ctlmsg.h"
#include "win16/handles.h"

namespace win16 {

// A control is named by its window, which the caller keeps: a look-up by id
// goes through every child of the dialog.
int SetControlText(HWND control, const char* text);
int GetControlText(HWND control, char* buffer, int size);
std::intptr_t SendControlMessage(HWND control, CTLCLASS cls, unsigned message16,
                                 std::uintptr_t wParam, std::intptr_t lParam);
// The same message to the control of the dialog that has the id, looked
// up for the call.
std::intptr_t SendItemMessage(HWND dialog, int id, CTLCLASS cls, unsigned message16,
                              std::uintptr_t wParam, std::intptr_t lParam);
// The alert sound of MessageBeep; `type` as MessageBeep takes it.
void AlertBeep(unsigned type);

// The control messages that the programs send, each to the class that
// knows it, with the 16-bit parameters and results of Win16.  An index -1
// is "none" (a selection) or "at the end" (an insertion).
int16_t GetCheck(HWND control);
void SetCheck(HWND control, uint16_t state);
void LimitText(HWND control, uint16_t limit);
void InsertChoice(HWND control, int16_t index, const char* text);
void SelectChoice(HWND control, int16_t index);
int16_t SelectedChoice(HWND control);
void AddListLine(HWND dialog, int id, const char* text);
void ClearList(HWND dialog, int id);
void SelectListLine(HWND dialog, int id, int16_t index);
int16_t SelectedListLine(HWND dialog, int id);

// Notification codes of WM_COMMAND, the same on Win16 and Win32.
const uint16_t EN_CHANGE16 = 0x0300;
const uint16_t LBN_DBLCLK16 = 2;

}  // namespace win16
