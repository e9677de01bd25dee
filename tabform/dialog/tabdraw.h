#ifndef TABFORM_DIALOG_TABDRAW_H
#define TABFORM_DIALOG_TABDRAW_H

#include <cstdint>

struct tagDRAWITEMSTRUCT;

// Draws one owner-drawn button of the tab strip as a tab with cut corners:
// the tab of page `currentTab` open at its bottom edge, every other tab
// closed, and the filler as the bottom edge of the strip only.  Draws
// nothing while the button is pressed or when it loses the focus.
void DrawTabButton(const tagDRAWITEMSTRUCT& drawItem, int16_t currentTab);

#endif
