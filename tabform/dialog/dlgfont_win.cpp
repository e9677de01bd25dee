// The control font: a normal-weight copy of the dialog font for the
// dialog's labels and buttons, while edit fields and lists keep the
// dialog's own font.  The dialog owns it and deletes it when it goes.
//
// The same pass over the dialog's children keeps each control's window
// under its id, for every later call on the control: a look-up by id goes
// through every child of the dialog, so looking each control up again for
// each call would cost the square of their number.
#include <windows.h>

#include <cstring>
#include <string>

#include "tabform/dialog/lettersfont_win.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/text/asciichar.h"

namespace {

// The normal-weight copy of the font of the dialog's first child; null
// when that font cannot be read or copied.
HFONT NormalWeightCopy(HWND dialogWindow)
{
    HFONT dialogFont = reinterpret_cast<HFONT>(
        ::SendMessageA(::GetWindow(dialogWindow, GW_CHILD), WM_GETFONT, 0, 0));
    if (!dialogFont)
        return nullptr;
    LOGFONTA description;
    if (::GetObjectA(dialogFont, sizeof description, &description) == 0)
        return nullptr;
    description.lfWeight = FW_NORMAL;
    return ::CreateFontIndirectA(&description);
}

// What the pass over the children carries.
struct CHILDPASS {
    HWND* windows;  // indexed by control id
    HFONT font;     // null: every control keeps the dialog font
};

// Keeps the first child of each id in the table, as a look-up by id finds
// it, and hands the child to FINDCTLSENUMPROC with the control font.
BOOL CALLBACK KeepChild(HWND window, LPARAM lParam)
{
    auto* pass = reinterpret_cast<CHILDPASS*>(lParam);
    const int id = ::GetDlgCtrlID(window);
    if (id >= 0 && id < MODALDLG::SLOT_COUNT && !pass->windows[id])
        pass->windows[id] = window;
    // The whole handle goes in lParam: a Win32 handle does not fit its low
    // 16 bits.
    if (pass->font)
        FINDCTLSENUMPROC(window, reinterpret_cast<intptr_t>(pass->font));
    return TRUE;
}

}  // namespace

void MODALDLG::SetControlFont()
{
    if (!::IsWindow(dialogWindow))
        return;
    for (HWND& window : controlWindows)
        window = nullptr;
    CHILDPASS pass = {controlWindows, NormalWeightCopy(dialogWindow)};
    ::EnumChildWindows(dialogWindow, KeepChild, reinterpret_cast<LPARAM>(&pass));
    controlFont = pass.font;
}

void MODALDLG::DeleteControlFont()
{
    for (HFONT font : {controlFont, lettersFonts[0], lettersFonts[1]})
        if (font)
            ::DeleteObject(font);
    controlFont = lettersFonts[0] = lettersFonts[1] = nullptr;
}

namespace {

// The control's text, and for a drop-down list its choices too.
std::wstring ShownTexts(HWND control)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, &text[0], static_cast<int>(text.size()))));
    const LRESULT count = ::SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count && count != CB_ERR; ++i) {
        std::wstring choice(
            static_cast<std::size_t>(::SendMessageW(control, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        const LRESULT length =
            ::SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&choice[0]));
        if (length > 0)
            text.append(choice.c_str(), static_cast<std::size_t>(length));
    }
    return text;
}

}  // namespace

// A control that shows letters the code page lacks gets the letters font
// of its own font, once: labels and buttons that of the control font,
// edit fields and lists that of the dialog font.
void MODALDLG::FitFontToLetters(HWND control)
{
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    if (!font || font == lettersFonts[0] || font == lettersFonts[1]
        || !HoldsLettersBeyondCodePage(ShownTexts(control)))
        return;
    HFONT& letters = lettersFonts[font == controlFont ? 0 : 1];
    if (!letters)
        letters = LettersFontLike(font);
    if (letters)
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(letters), TRUE);
}

int TABFORM_CALLBACK FINDCTLSENUMPROC(HWND window, intptr_t lParam)
{
    char className[81] = "";
    ::GetClassNameA(window, className, sizeof className);
    for (char& ch : className)
        ch = UpperChar(ch);
    if (std::strcmp(className, "STATIC") == 0 || std::strcmp(className, "BUTTON") == 0)
        ::SendMessageA(window, WM_SETFONT, static_cast<WPARAM>(lParam), 0);
    return 1;
}
