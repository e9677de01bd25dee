// Tooltips on the items' controls.
#include "tabform/dialog/itemtips_win.h"

#include <commctrl.h>

#include <string>

#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/systemdll_win.h"
#include "tabform/items/dlgitem.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/widepath_win.h"

namespace {

// The tooltip window of the dialog, owned by it and so destroyed with it;
// null when the common controls cannot be had.  A tip wider than a third
// of the screen goes on over more lines; its text is shown as written,
// "&" included.
HWND MakeTipWindow(HWND dialogWindow)
{
    using INITFUNCTION = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto init = SystemFunction<INITFUNCTION>(L"comctl32.dll", "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    if (!init || !init(&classes))
        return nullptr;
    HWND tips =
        ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, dialogWindow, nullptr, nullptr, nullptr);
    if (tips)
        ::SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN) / 3);
    return tips;
}

// The tool of one control, which the tooltip follows by subclassing it.
// The size of the record that every version of the common controls takes.
void AddTool(HWND tips, HWND dialogWindow, HWND control, const std::wstring& text)
{
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialogWindow;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void AddItemTips(const MODALDLG& dialog, HWND dialogWindow)
{
    HWND tips = nullptr;
    for (const ITEMENTRY& entry : dialog.Items()) {
        DYNSTR tip;
        if (!*entry.item->Tip(tip))
            continue;
        if (!tips && !(tips = MakeTipWindow(dialogWindow)))
            return;
        // The script's text, its letters as written.
        const std::wstring text = ScriptWide(tip.Chars());
        for (int id : IDRANGE(entry.firstId, entry.firstId + entry.idCount))
            if (HWND control = dialog.ControlWindow(id))
                AddTool(tips, dialogWindow, control, text);
    }
}
