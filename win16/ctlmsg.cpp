#include "win16/ctlmsg.h"

namespace win16 {

namespace {

const unsigned WM_USER16 = 0x0400;

// Where the Win16 range of a class (WM_USER + first ... WM_USER + last)
// starts in Win32 numbering.
struct RANGE {
    unsigned first;
    unsigned last;
    unsigned win32First;
};

RANGE RangeOf(CTLCLASS cls)
{
    // clang-format off
    switch (cls) {
    case CTLCLASS::Button:   return {0, 4, 0x00F0};   // BM_GETCHECK .. BM_SETSTYLE
    case CTLCLASS::Edit:     return {0, 34, 0x00B0};  // EM_GETSEL .. EM_GETPASSWORDCHAR
    case CTLCLASS::ComboBox: return {0, 24, 0x0140};  // CB_GETEDITSEL .. CB_FINDSTRINGEXACT
    case CTLCLASS::ListBox:  return {1, 35, 0x0180};  // LB_ADDSTRING .. LB_FINDSTRINGEXACT
    }
    // clang-format on
    return {1, 0, 0};
}

}  // namespace

unsigned ControlMessage(CTLCLASS cls, unsigned message16)
{
    if (message16 < WM_USER16)
        return message16;
    const RANGE range = RangeOf(cls);
    const unsigned n = message16 - WM_USER16;
    if (n < range.first || n > range.last)
        return 0;
    return range.win32First + (n - range.first);
}

}  // namespace win16
