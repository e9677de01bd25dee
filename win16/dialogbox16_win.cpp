#include "win16/dialogbox16_win.h"

#include "win16/dlgtemplate32.h"

#include <vector>

namespace win16 {

namespace {

// The Win32 form of the template in the block; empty when there is none.
std::vector<unsigned char> ConvertBlock(HGLOBAL template16)
{
    const SIZE_T size = template16 ? ::GlobalSize(template16) : 0;
    const void* bytes = size ? ::GlobalLock(template16) : nullptr;
    if (!bytes)
        return {};
    std::vector<unsigned char> converted =
        ConvertDialogTemplate(static_cast<const unsigned char*>(bytes), size);
    ::GlobalUnlock(template16);
    return converted;
}

}  // namespace

intptr_t DialogBoxIndirectParam16(HINSTANCE instance, HGLOBAL template16, HWND parent,
                                  DLGPROC procedure, intptr_t lParam)
{
    const std::vector<unsigned char> converted = ConvertBlock(template16);
    if (converted.empty())
        return -1;
    // The heap block of the vector is aligned for any type, as the dialog
    // manager wants the template DWORD-aligned.  A Unicode dialog: the
    // system reads its caption back through its procedure, which as an
    // ANSI one would turn every letter beyond the ANSI code page into '?'.
    return ::DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(converted.data()),
                                     parent, procedure, lParam);
}

}  // namespace win16
