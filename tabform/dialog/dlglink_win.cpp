/*
 * Splits an object's address over two window properties and joins it again, with a whole copy in
 * the user slot for ProcedureDialog; UnlinkDialog clears all three.
 */
#include <windows.h>

#include <cstdint>

#include "tabform/dialog/dlglink.h"

namespace {

const char HIGH_PROPERTY[] = "a";
const char LOW_PROPERTY[] = "b";

uint64_t Property(HWND window, const char* name)
{
    // Without the mask, upper bits of a 64-bit handle would spill into the high half when
    // LinkedDialog joins the two.
    return reinterpret_cast<uintptr_t>(::GetPropA(window, name)) & 0xFFFFFFFFu;
}

bool SetProperty(HWND window, const char* name, uint64_t half)
{
    return ::SetPropA(window, name, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(half)))
           != FALSE;
}

}  // namespace

bool LinkDialog(HWND window, MODALDLG* dialog)
{
    // 0x123456780 is kept as 0x1 and 0x23456780.
    const uint64_t address = reinterpret_cast<uintptr_t>(dialog);
    if (!SetProperty(window, HIGH_PROPERTY, address >> 32)
        || !SetProperty(window, LOW_PROPERTY, address & 0xFFFFFFFFu)) {
        // Takes back the high half when only the low one failed.
        UnlinkDialog(window);
        return false;
    }
    ::SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    return true;
}

MODALDLG* LinkedDialog(HWND window)
{
    // An absent property reads as 0, so an unlinked window gives null.
    const uint64_t address =
        (Property(window, HIGH_PROPERTY) << 32) | Property(window, LOW_PROPERTY);
    return reinterpret_cast<MODALDLG*>(static_cast<uintptr_t>(address));
}

MODALDLG* ProcedureDialog(HWND window)
{
    return reinterpret_cast<MODALDLG*>(::GetWindowLongPtrA(window, DWLP_USER));
}

void UnlinkDialog(HWND window)
{
    ::RemovePropA(window, HIGH_PROPERTY);
    ::RemovePropA(window, LOW_PROPERTY);
    ::SetWindowLongPtrA(window, DWLP_USER, 0);
}
