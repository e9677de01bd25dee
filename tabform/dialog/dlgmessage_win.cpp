// The running dialog's answers to its messages: initialisation, commands
// of the items, the buttons and the tabs, closing with OK or Cancel.
#include <windows.h>

#include <cstring>

#include "tabform/dialog/dlglink.h"
#include "tabform/dialog/itemtips_win.h"
#include "tabform/dialog/linekinds.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/pathchoice_win.h"
#include "tabform/dialog/tabdraw.h"
#include "tabform/items/dlgitem.h"
#include "tabform/profile/profile.h"
#include "tabform/text/controltext.h"
#include "tabform/text/fields.h"
#include "tabform/text/scriptencoding.h"
#include "win16/command.h"
#include "win16/dlgapi.h"

namespace {

// Control ids are 16-bit: a page whose button id overflows them names the
// control that a Win16 dialog would have found under the same 16 bits.
int TabButtonId(int16_t page)
{
    return static_cast<uint16_t>(page + MODALDLG::TAB_ID_BASE);
}

// The button of tab `page`, kept when the dialog opened; an id past the
// table (the filler's, named by an overflowing page) is looked up.
HWND TabButton(const MODALDLG& dialog, HWND window, int16_t page)
{
    const int id = TabButtonId(page);
    return id < MODALDLG::SLOT_COUNT ? dialog.ControlWindow(id) : ::GetDlgItem(window, id);
}

// Shows or hides `control` by its style alone, which draws nothing: the
// caller redraws what changed.  ShowWindow would draw the control, and the
// dialog under it, at once on the screen, and in a dialog not yet shown
// first asks for the focus and the active window, two requests to Wine's
// server for each control.  WM_SETREDRAW itself turns a window's drawing
// off and on by this same bit.
void ShowControl(HWND control, bool show)
{
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    ::SetWindowLongA(control, GWL_STYLE, show ? style | WS_VISIBLE : style & ~WS_VISIBLE);
}

// The place of `control` in the dialog added to `changed`.
void AddPlace(HWND dialog, HWND control, HRGN changed)
{
    if (!control)
        return;
    RECT place;
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    HRGN area = ::CreateRectRgnIndirect(&place);
    ::CombineRgn(changed, changed, area, RGN_OR);
    ::DeleteObject(area);
}

// The caption, the texts of OK and Cancel (empty when their keys are
// absent) and the titles of the tab buttons, which DrawTab reads back;
// each as written, a letter the code page lacks too.
void SetTexts(const MODALDLG& dialog, HWND window, const DYNSTR& dialogLine)
{
    DYNSTR text;
    GetField(dialogLine, DIALOG_CAPTION_KEY, text);
    SetScriptText(window, text.Chars());
    GetField(dialogLine, DIALOG_OK_KEY, text);
    SetScriptText(dialog.ControlWindow(IDOK), text.Chars());
    GetField(dialogLine, DIALOG_CANCEL_KEY, text);
    SetScriptText(dialog.ControlWindow(IDCANCEL), text.Chars());
    for (int16_t i = 0; i < dialog.TabCount(); ++i)
        SetScriptText(dialog.ControlWindow(TabButtonId(i)), dialog.Tab(i).title.Chars());
}

// The item that owns control `id`, or null for the dialog's own controls.
DLGITEM* ItemOf(const MODALDLG& dialog, int id)
{
    return dialog.ItemIds().Contains(id) ? dialog.Slot(id).item : nullptr;
}

}  // namespace

int16_t MODALDLG::HandleMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawTab(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return 1;
    case WM_INITDIALOG:
        SetControlFont();
        SetTexts(*this, dialogWindow, dialogLine);
        if (!LoadValues()) {
            UnlinkDialog(dialogWindow);
            ::EndDialog(dialogWindow, 1);
            return 1;
        }
        // A script without letters beyond the code page needs no look at
        // its controls' texts.  An edit field draws whatever letters its
        // value holds itself (the system's edit control falls back to a
        // font that has them).
        if (std::strchr(script.Text() ? script.Text() : "", LETTER_MARK))
            for (HWND control : controlWindows)
                if (control)
                    FitFontToLetters(control);
        CenterDialog();
        AddItemTips(*this, dialogWindow);
        HookPageKeys();
        return 1;
    case WM_COMMAND: {
        // Win32 packs the code beside the id in wParam; the handlers take
        // the two apart as Win16 gave them.
        const win16::COMMAND16 command = win16::UnpackCommand(wParam, lParam);
        const int id = command.id;
        if (command.code == CBN_DROPDOWN)
            FitDropDownList(id);
        if (DLGITEM* item = ItemOf(*this, id)) {
            if (command.code == BN_CLICKED
                && ChoosePath(dialogWindow, item->PathChoice(static_cast<int16_t>(id))))
                return 1;
            return item->Command(static_cast<int16_t>(id), command.code);
        }
        if (id == IDOK)
            CloseDialog(0);
        else if (id == IDCANCEL)
            CloseDialog(1);
        else if (id >= TAB_ID_BASE && id < TAB_ID_BASE + tabCount) {
            // Chosen by a click or its mnemonic, the tab button has taken
            // the focus; the page's first control takes it, as on Ctrl+Tab.
            SelectTab(static_cast<int16_t>(id - TAB_ID_BASE));
            FocusPage();
        }
        return 1;
    }
    default:
        return 0;
    }
}

void MODALDLG::CloseDialog(int16_t result)
{
    if (result == 0) {
        for (const ITEMENTRY& entry : Items()) {
            DYNSTR reason;
            const char* refusal = nullptr;
            if (entry.item->Validate() == 0
                || (refusal = entry.item->ValueRefusal(reason)) != nullptr) {
                ShowRefusedItem(entry, refusal);
                return;
            }
        }
        if (!SaveValues())
            return;
    }
    UnlinkDialog(dialogWindow);
    ::EndDialog(dialogWindow, result);
}

void MODALDLG::SelectTab(int16_t page)
{
    if (page == currentTab || tabCount == 0)
        return;
    const int16_t old = currentTab;
    currentTab = page;
    // The page's controls change without drawing; on the screen what
    // changed is then drawn once: the two tab buttons and the places of the
    // controls that came or went.  A dialog not yet shown is drawn whole
    // when it is.
    HRGN changed = ::IsWindowVisible(dialogWindow) ? ::CreateRectRgn(0, 0, 0, 0) : nullptr;
    if (changed)
        for (HWND button :
             {TabButton(*this, dialogWindow, page), TabButton(*this, dialogWindow, old)})
            AddPlace(dialogWindow, button, changed);
    // Only the controls whose page comes or goes.
    for (int id : ItemIds()) {
        HWND control = controlWindows[id];
        const bool show = slots[id].page == currentTab;
        const bool visible = (::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
        if (control && visible != show) {
            ShowControl(control, show);
            if (changed)
                AddPlace(dialogWindow, control, changed);
        }
    }
    if (changed) {
        ::RedrawWindow(dialogWindow, nullptr, changed,
                       RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        ::DeleteObject(changed);
    }
}

void MODALDLG::ShowTab(int16_t page)
{
    SelectTab(page);
    ::InvalidateRect(dialogWindow, nullptr, TRUE);
}

void MODALDLG::CenterDialog()
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    RECT frame;
    ::GetWindowRect(dialogWindow, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Moved only: a move that names the size, even the same, has Wine work
    // out the window's size limits and its monitor again, some thirty
    // requests to its server.
    ::SetWindowPos(dialogWindow, nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, 0,
                   0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void MODALDLG::DrawTab(tagDRAWITEMSTRUCT* drawItem)
{
    DrawTabButton(*drawItem, currentTab);
}
