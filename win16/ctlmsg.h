// Control messages by their Win16 numbers.
//
// Win16 numbered the messages of every control class from WM_USER (0x0400)
// up, so the same number means different things to a button and a list box
// (0x0401 is BM_SETCHECK and LB_ADDSTRING).  Win32 gave each class a range
// of its own below WM_USER.  Code written against the Win16 numbers names
// the class of the control it talks to and has the number translated here.
#pragma once

namespace win16 {

enum class CTLCLASS { Button, Edit, ListBox, ComboBox };

// The Win32 number of Win16 control message `message16` of class `cls`.
// Messages below WM_USER are the same on both systems and pass unchanged;
// a number outside the class's Win16 range gives 0 (WM_NULL, which no
// control acts on).
unsigned ControlMessage(CTLCLASS cls, unsigned message16);

}  // namespace win16
