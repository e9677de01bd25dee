// Pages from the keyboard: Ctrl+Tab and Ctrl+PageDown show the next page,
// Ctrl+Shift+Tab and Ctrl+PageUp the previous one, wrapping around.
//
// The keys go to the control that has the focus, and the dialog manager
// reads Ctrl+Tab as Tab before any control sees it, so the dialog watches
// its thread's input through a message filter: the dialog manager's loop
// hands every message to the filter before it reads the message itself.
#include <windows.h>

#include "tabform/dialog/dlglink.h"
#include "tabform/dialog/modaldlg.h"

namespace {

// The page step that the key stroke `key` asks for: 1 next, -1 previous,
// 0 none.  Only with Ctrl held down and Alt not (which makes it a system
// key, never seen here).
int PageStep(WPARAM key)
{
    if (::GetKeyState(VK_CONTROL) >= 0)
        return 0;
    switch (key) {
    case VK_TAB:
        return ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    case VK_NEXT:
        return 1;
    case VK_PRIOR:
        return -1;
    default:
        return 0;
    }
}

// An open drop-down list keeps its keys.
bool IsOpenList(HWND control)
{
    char className[16] = "";
    ::GetClassNameA(control, className, sizeof className);
    return ::lstrcmpiA(className, "ComboBox") == 0
           && ::SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

}  // namespace

void MODALDLG::HookPageKeys()
{
    if (tabCount > 0)
        pageKeys =
            ::SetWindowsHookExA(WH_MSGFILTER, PageKeyFilter, nullptr, ::GetCurrentThreadId());
}

void MODALDLG::UnhookPageKeys()
{
    if (pageKeys)
        ::UnhookWindowsHookEx(pageKeys);
    pageKeys = nullptr;
}

intptr_t TABFORM_CALLBACK MODALDLG::PageKeyFilter(int code, uintptr_t wParam, intptr_t lParam)
{
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && message->message == WM_KEYDOWN) {
        // Linked only while the dialog runs, so a message box's keys and
        // those of a dialog that is ending pass.
        MODALDLG* dialog = LinkedDialog(::GetAncestor(message->hwnd, GA_ROOT));
        if (dialog && dialog->TurnPage(message->hwnd, PageStep(message->wParam)))
            return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool MODALDLG::TurnPage(HWND control, int step)
{
    if (step == 0 || tabCount == 0 || IsOpenList(control))
        return false;
    SelectTab(static_cast<int16_t>((currentTab + step + tabCount) % tabCount));
    FocusPage();
    return true;
}

// The focus goes to the first control of the current page that takes it,
// or to OK when the page has none, never staying on a control now hidden
// nor on a tab button, which shows no focus and reads the letters typed
// next as mnemonics.
void MODALDLG::FocusPage()
{
    HWND first = controlWindows[IDOK];
    for (int id : ItemIds()) {
        HWND candidate = controlWindows[id];
        if (slots[id].page == currentTab && candidate && ::IsWindowEnabled(candidate)
            && (::GetWindowLongA(candidate, GWL_STYLE) & WS_TABSTOP)) {
            first = candidate;
            break;
        }
    }
    ::SendMessageA(dialogWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}
