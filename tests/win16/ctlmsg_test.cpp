/*
 * Runs a table of Win16 message numbers through win16::ControlMessage and compares each result
 * with the Win32 number expected for that control class. A row needs its class because the Win16
 * classes reuse the same numbers from WM_USER up: 0x0400 becomes 0x00F0 for a button and 0x00B0
 * for an edit control, and is no message for a list box.
 */
#include <gtest/gtest.h>

#include "win16/ctlmsg.h"

namespace {

using win16::CTLCLASS;

struct CASE {
    // Printed when a row fails, as the rows share one expectation in the loop.
    const char* name;
    CTLCLASS cls;
    unsigned message16;
    // 0 where the translation must give no message.
    unsigned message32;
};

// Win16 numbers from the Windows 3.1 headers' WM_USER offsets; Win32 numbers
// as the Win32 headers give them.
const CASE kCases[] = {
    {"BM_GETCHECK", CTLCLASS::Button, 0x0400, 0x00F0},
    {"BM_SETCHECK", CTLCLASS::Button, 0x0401, 0x00F1},
    {"BM_SETSTYLE", CTLCLASS::Button, 0x0404, 0x00F4},
    {"EM_GETSEL", CTLCLASS::Edit, 0x0400, 0x00B0},
    {"EM_LIMITTEXT", CTLCLASS::Edit, 0x0415, 0x00C5},
    {"EM_GETPASSWORDCHAR", CTLCLASS::Edit, 0x0422, 0x00D2},
    {"CB_GETCURSEL", CTLCLASS::ComboBox, 0x0407, 0x0147},
    {"CB_INSERTSTRING", CTLCLASS::ComboBox, 0x040A, 0x014A},
    {"CB_SETCURSEL", CTLCLASS::ComboBox, 0x040E, 0x014E},
    {"CB_FINDSTRINGEXACT", CTLCLASS::ComboBox, 0x0418, 0x0158},
    {"LB_ADDSTRING", CTLCLASS::ListBox, 0x0401, 0x0180},
    {"LB_RESETCONTENT", CTLCLASS::ListBox, 0x0405, 0x0184},
    {"LB_SETCURSEL", CTLCLASS::ListBox, 0x0407, 0x0186},
    {"LB_GETCURSEL", CTLCLASS::ListBox, 0x0409, 0x0188},
    {"LB_FINDSTRINGEXACT", CTLCLASS::ListBox, 0x0423, 0x01A2},
    // Below WM_USER the numbers are shared.
    {"WM_SETTEXT", CTLCLASS::Edit, 0x000C, 0x000C},
    {"WM_GETFONT", CTLCLASS::Button, 0x0031, 0x0031},
    // Outside a class's Win16 range: no message.
    {"button WM_USER+5", CTLCLASS::Button, 0x0405, 0},
    {"list box WM_USER+0", CTLCLASS::ListBox, 0x0400, 0},
    {"combo box WM_USER+25", CTLCLASS::ComboBox, 0x0419, 0},
    {"edit WM_USER+35", CTLCLASS::Edit, 0x0423, 0},
};

TEST(ControlMessage, TranslatesWin16NumbersPerClass)
{
    for (const CASE& c : kCases)
        EXPECT_EQ(win16::ControlMessage(c.cls, c.message16), c.message32) << c.name;
}

}  // namespace
