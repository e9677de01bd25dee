#ifndef TABFORM_TEXT_CONTROLTEXT_H
#define TABFORM_TEXT_CONTROLTEXT_H

#include <cstdint>

#include "win16/handles.h"

// A control's text in UTF-8, set and read through the wide-character
// window functions, so that it keeps letters of any language whatever the
// ANSI code page (whose functions would turn them into '?').  Natively,
// with no windows, every call fails and a buffer is left empty.

// Nonzero when set.
int SetControlTextUtf8(HWND control, const char* utf8);

// A text of the script (the ANSI code page, its marked letters included:
// scriptencoding.h) as written: the control's text, or choice `index` of a
// drop-down list (-1: at the end).
int SetScriptText(HWND control, const char* text);
void InsertScriptChoice(HWND control, int16_t index, const char* text);

// The text into `buffer` of `size` bytes as CopyUtf8 (widepath_win.h)
// hands it out: size - 1 when it was or may have been cut.
int GetControlTextUtf8(HWND control, char* buffer, int size);

#endif
