// Drop-down lists that open showing every choice.
//
// The template gives a list 8 units per choice below its closed box, which
// at the dialog font is the height of one item: the closed box is taller
// than the 12 units counted for it and the open list has a border, so n
// choices get room for n - 1.  The records stay as they are; each time a
// list opens (CBN_DROPDOWN comes before the combo box places its list) it
// gets the room its choices need on this display, as far as the screen
// holds it above or below the box where the box stands then, and scrolls
// beyond that.  Fitting every list when the dialog opens would cost the
// start a resize of each list, most of them never opened.
#include <windows.h>

#include "tabform/dialog/modaldlg.h"

namespace {

bool IsDropDownList(HWND control)
{
    char className[16] = "";
    ::GetClassNameA(control, className, sizeof className);
    return ::lstrcmpiA(className, "ComboBox") == 0
           && (::GetWindowLongA(control, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
}

// The height of the open list below the box `closed` (screen coordinates):
// every choice, or as many whole ones as the larger room on the screen.
int OpenListHeight(HWND list, const RECT& closed, bool& scrolls)
{
    scrolls = false;
    const int choices = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    const int itemHeight = static_cast<int>(::SendMessageA(list, CB_GETITEMHEIGHT, 0, 0));
    const int border = 2 * ::GetSystemMetrics(SM_CYBORDER);
    if (choices <= 0 || itemHeight <= 0)
        return border;
    const int below = ::GetSystemMetrics(SM_CYSCREEN) - closed.bottom - 1;
    const int room = below > closed.top ? below : closed.top;
    int shown = (room - border) / itemHeight;
    scrolls = shown < choices;
    if (shown > choices)
        shown = choices;
    if (shown < 1)
        shown = 1;
    return shown * itemHeight + border;
}

// A list with more choices than the screen holds shows a scroll bar; the
// template's style has none, so the list window gets one here.
void GiveScrollBar(HWND combo)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetComboBoxInfo(combo, &info) || !info.hwndList)
        return;
    const LONG style = ::GetWindowLongA(info.hwndList, GWL_STYLE);
    ::SetWindowLongA(info.hwndList, GWL_STYLE, style | WS_VSCROLL);
    ::SetWindowPos(info.hwndList, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A drop-down list's window is as high as its closed box and its open
// list together; the list keeps the height it is given beyond the box.
void FitOpenList(HWND list)
{
    RECT closed;
    ::GetWindowRect(list, &closed);
    bool scrolls = false;
    const int height = closed.bottom - closed.top + OpenListHeight(list, closed, scrolls);
    if (scrolls)
        GiveScrollBar(list);
    ::SetWindowPos(list, nullptr, 0, 0, closed.right - closed.left, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void MODALDLG::FitDropDownList(int id)
{
    HWND control = ControlWindow(id);
    if (control && IsDropDownList(control))
        FitOpenList(control);
}
