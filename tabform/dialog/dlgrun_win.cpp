// Running the dialog: the template handed to the dialog manager in a global
// memory block, and the dialog procedure that finds the MODALDLG of its
// window.
#include <windows.h>

#include <cstring>

#include "tabform/dialog/dlglink.h"
#include "tabform/dialog/modaldlg.h"
#include "win16/dialogbox16_win.h"

int16_t MODALDLG::RunModal()
{
    const uint32_t size = dialogTemplate.Length();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block)
        return 2;
    void* bytes = ::GlobalLock(block);
    if (!bytes) {
        ::GlobalFree(block);
        return 2;
    }
    std::memcpy(bytes, dialogTemplate.Data(), size);
    ::GlobalUnlock(block);
    // A procedure instance is the procedure itself on Win32: there is no
    // data segment to bind, so nothing is made or freed for it.
    const intptr_t result = win16::DialogBoxIndirectParam16(instance, block, parentWindow, _DlgProc,
                                                            reinterpret_cast<intptr_t>(this));
    UnhookPageKeys();
    ::GlobalFree(block);
    return result == -1 ? 5 : static_cast<int16_t>(result);
}

intptr_t TABFORM_CALLBACK MODALDLG::_DlgProc(HWND window, unsigned message, uintptr_t wParam,
                                             intptr_t lParam)
{
    MODALDLG* dialog = ProcedureDialog(window);
    if (!dialog) {
        if (message != WM_INITDIALOG)
            return 0;
        // Unlinked, the dialog would answer nothing after this message,
        // Cancel included: it ends before it is shown, as one that had no
        // window.
        if (!LinkDialog(window, reinterpret_cast<MODALDLG*>(lParam))) {
            ::EndDialog(window, -1);
            return 1;
        }
        dialog = reinterpret_cast<MODALDLG*>(lParam);
        dialog->dialogWindow = window;
    }
    return dialog->HandleMessage(message, wParam, lParam);
}
