/*
 * Tests a text by a trial conversion to the ANSI code page, and derives the font for texts that
 * fail it by changing a font's description.
 */
#include "tabform/dialog/lettersfont_win.h"

#include "tabform/layout/dialogfont.h"

bool HoldsLettersBeyondCodePage(const std::wstring& text)
{
    // A UTF-8 code page holds every letter, and its conversion takes no
    // flag to tell.
    if (text.empty() || ::GetACP() == CP_UTF8)
        return false;
    // Without WC_NO_BEST_FIT_CHARS a letter swapped for a lookalike would count as held.
    BOOL usedDefault = FALSE;
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                          nullptr, 0, nullptr, &usedDefault);
    return usedDefault != FALSE;
}

HFONT LettersFontLike(HFONT font)
{
    LOGFONTW description;
    if (!font || ::GetObjectW(font, sizeof description, &description) == 0)
        return nullptr;
    // Left as copied, these three could make the font mapper pass over the face named below.
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfPitchAndFamily = FF_DONTCARE;
    ::MultiByteToWideChar(CP_ACP, 0, LETTERS_FONT_FACE, -1, description.lfFaceName, LF_FACESIZE);
    return ::CreateFontIndirectW(&description);
}
