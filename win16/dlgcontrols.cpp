// The typed control helpers: each Win16 message number with its class.
#include "win16/dlgapi.h"

namespace win16 {

namespace {

// Numbers repeat between classes: 0x0401 is BM_SETCHECK16 to a button but LB_ADDSTRING16 to a list
// box, so each must be sent with its own CTLCLASS.
const unsigned BM_GETCHECK16 = 0x0400;
const unsigned BM_SETCHECK16 = 0x0401;
const unsigned EM_LIMITTEXT16 = 0x0415;
const unsigned CB_GETCURSEL16 = 0x0407;
const unsigned CB_INSERTSTRING16 = 0x040A;
const unsigned CB_SETCURSEL16 = 0x040E;
const unsigned LB_ADDSTRING16 = 0x0401;
const unsigned LB_RESETCONTENT16 = 0x0405;
const unsigned LB_SETCURSEL16 = 0x0407;
const unsigned LB_GETCURSEL16 = 0x0409;

// An index as the wParam of Win16, sign and all: -1 stays -1.
std::uintptr_t IndexParam(int16_t index)
{
    // The sign is extended to pointer width; by way of uint16_t, -1 would arrive as index 65535.
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(index));
}

std::intptr_t TextParam(const char* text)
{
    return reinterpret_cast<std::intptr_t>(text);
}

}  // namespace

int16_t GetCheck(HWND control)
{
    return static_cast<int16_t>(SendControlMessage(control, CTLCLASS::Button, BM_GETCHECK16, 0, 0));
}

void SetCheck(HWND control, uint16_t state)
{
    SendControlMessage(control, CTLCLASS::Button, BM_SETCHECK16, state, 0);
}

// A limit of 0 does not block typing: the edit control takes it as its default maximum.
void LimitText(HWND control, uint16_t limit)
{
    SendControlMessage(control, CTLCLASS::Edit, EM_LIMITTEXT16, limit, 0);
}

// Index -1 appends the text; a sorted combo box is not re-sorted by an insert.
void InsertChoice(HWND control, int16_t index, const char* text)
{
    SendControlMessage(control, CTLCLASS::ComboBox, CB_INSERTSTRING16, IndexParam(index),
                       TextParam(text));
}

// Index -1 clears the selection.
void SelectChoice(HWND control, int16_t index)
{
    SendControlMessage(control, CTLCLASS::ComboBox, CB_SETCURSEL16, IndexParam(index), 0);
}

int16_t SelectedChoice(HWND control)
{
    // With nothing selected the control answers CB_ERR, -1, which survives the narrowing to
    // int16_t.
    return static_cast<int16_t>(
        SendControlMessage(control, CTLCLASS::ComboBox, CB_GETCURSEL16, 0, 0));
}

// The line goes last, or to its sorted place if the list box has LBS_SORT.
void AddListLine(HWND dialog, int id, const char* text)
{
    SendItemMessage(dialog, id, CTLCLASS::ListBox, LB_ADDSTRING16, 0, TextParam(text));
}

void ClearList(HWND dialog, int id)
{
    SendItemMessage(dialog, id, CTLCLASS::ListBox, LB_RESETCONTENT16, 0, 0);
}

void SelectListLine(HWND dialog, int id, int16_t index)
{
    SendItemMessage(dialog, id, CTLCLASS::ListBox, LB_SETCURSEL16, IndexParam(index), 0);
}

int16_t SelectedListLine(HWND dialog, int id)
{
    // LB_ERR, also -1, comes back when no line is selected.
    return static_cast<int16_t>(
        SendItemMessage(dialog, id, CTLCLASS::ListBox, LB_GETCURSEL16, 0, 0));
}

}  // namespace win16
