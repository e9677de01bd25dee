#ifndef TABFORM_DIALOG_LETTERSFONT_WIN_H
#define TABFORM_DIALOG_LETTERSFONT_WIN_H

#include <windows.h>

#include <string>

// The font for texts that hold letters the ANSI code page lacks, which the
// dialog's bitmap font cannot draw: the controls that show such a text and
// the measuring of it take it alike (LETTERS_FONT_FACE, dialogfont.h).

// Whether the wide `text` holds a letter that the ANSI code page lacks.
bool HoldsLettersBeyondCodePage(const std::wstring& text);

// A copy of `font` in the letters' face, its size and weight kept; null
// when it cannot be made.  The caller deletes it.
HFONT LettersFontLike(HFONT font);

#endif
