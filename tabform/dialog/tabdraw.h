#ifndef TABFORM_DIALOG_TABDRAW_H
#define TABFORM_DIALOG_TABDRAW_H

#include <cstdint>

struct tagDRAWITEMSTRUCT;

// A tab's title is drawn from the first bytes of its button's text that
// fit this many, the terminating NUL included.
const int TAB_TITLE_ROOM = 80;

// Draws one owner-drawn button of the tab strip as a tab with cut corners:
// the tab of page `currentTab` open at its bottom edge, every other tab
// closed, and the filler as the bottom edge of the strip only.  Draws
// nothing while the button is pressed or when it loses the focus.
void DrawTabButton(const tagDRAWITEMSTRUCT& drawItem, int16_t currentTab);

#endif
