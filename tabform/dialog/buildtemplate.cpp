#include <algorithm>

#include "tabform/dialog/linekinds.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/layout/int16.h"
#include "tabform/text/fields.h"
#include "win16/styles.h"

namespace {

// The records of the dialog's own controls.  Only OK and Cancel take the
// focus with Tab; OK is the default button.
const uint32_t PUSH_STYLE = win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::WS_TABSTOP16;
const DLGRECORD OK_RECORD = {0, 0, 0, 0, 1, PUSH_STYLE | win16::BS_DEFPUSHBUTTON16, BUTTON_CLASS};
const DLGRECORD CANCEL_RECORD = {0, 0, 0, 0, 2, PUSH_STYLE | win16::BS_PUSHBUTTON16, BUTTON_CLASS};
const uint32_t TAB_STYLE = win16::WS_CHILD16 | win16::WS_VISIBLE16 | win16::BS_OWNERDRAW16;
const DLGRECORD TAB_RECORD = {0, 0, 0, 0, 0, TAB_STYLE, BUTTON_CLASS};
// The filler right of the tab strip: a tab button that takes no clicks.
const uint32_t FILLER_STYLE = TAB_STYLE | win16::WS_DISABLED16;

// Units between the tallest page and the row of OK and Cancel.
const int16_t BUTTON_ROW_TOP = 4;
// Units between the row and the dialog's bottom edge beyond a button's
// height.
const int16_t BUTTON_ROW_BOTTOM = 4;
// Units a button is wider than the wider of its two texts, measured padded.
const int16_t BUTTON_PADDING = 24;
// The least room the row leaves beside the two buttons, and the gaps it is
// shared out in: one left of OK, two between the buttons, one and the rest
// right of Cancel.
const int16_t BUTTON_ROW_ROOM = 32;
const int16_t BUTTON_ROW_GAPS = 4;

}  // namespace

// The controls of the dialog itself and its size: OK and Cancel below the
// tallest page, the tab buttons left to right along the top, a disabled
// filler from the last tab to the right edge.
void MODALDLG::BuildTemplate()
{
    // Item and tab ids are at most 255, so this fits the count byte.
    int count = firstItemId + itemControlCount - 1;
    int16_t width = 0;
    int16_t height = 0;
    MeasurePages(width, height);
    AppendButtons(width, height);
    count += AppendTabStrip(width, count < 255);

    // A template that misses records must never run.
    if (dialogTemplate.Length() != DLGHEADER_SIZE + static_cast<uint32_t>(count) * DLGRECORD_SIZE) {
        status = NO_MEMORY;
        return;
    }
    SetHeaderCount(dialogTemplate, static_cast<uint8_t>(count));
    SetHeaderSize(dialogTemplate, width, height);
}

// The widest and the tallest page, and the tab strip's width.
void MODALDLG::MeasurePages(int16_t& width, int16_t& height) const
{
    for (int16_t i = 0; i < std::max<int16_t>(tabCount, 1); ++i) {
        width = std::max(width, tabs[i].pageWidth);
        height = std::max(height, tabs[i].pageHeight);
    }
    int16_t strip = 0;
    for (int16_t i = 0; i < tabCount; ++i)
        strip = Int16(strip + tabs[i].tabWidth);
    width = std::max(width, strip);
}

// OK and Cancel, equally wide, in a row below the pages; the dialog grows
// to hold them.
void MODALDLG::AppendButtons(int16_t& width, int16_t& height)
{
    const int16_t bh = ButtonHeight();
    DLGRECORD ok = OK_RECORD;
    DLGRECORD cancel = CANCEL_RECORD;
    height = Int16(height + BUTTON_ROW_TOP);
    ok.y = cancel.y = height;
    ok.cy = cancel.cy = bh;
    height = Int16(height + 2 * bh + BUTTON_ROW_BOTTOM);

    DYNSTR text;
    GetField(dialogLine, DIALOG_OK_KEY, text);
    const int16_t okWidth = TextWidth(text.Chars(), 1);
    GetField(dialogLine, DIALOG_CANCEL_KEY, text);
    const int16_t cancelWidth = TextWidth(text.Chars(), 1);
    const int16_t bw = Int16(std::max(okWidth, cancelWidth) + BUTTON_PADDING);
    ok.cx = cancel.cx = bw;
    width = std::max(width, Int16(2 * bw + BUTTON_ROW_ROOM));

    // The difference wraps in 16 bits before it is divided.
    const int16_t gap = Int16(Int16(width - 2 * bw) / BUTTON_ROW_GAPS);
    ok.x = gap;
    cancel.x = Int16(3 * gap + bw);
    AppendRecord(dialogTemplate, ok);
    AppendRecord(dialogTemplate, cancel);
}

// The tab buttons and, when they end short of `width` and `fillerFits`, the
// filler; returns 1 when the filler was added.
int MODALDLG::AppendTabStrip(int16_t width, bool fillerFits)
{
    DLGRECORD tab = TAB_RECORD;
    for (int16_t i = 0; i < tabCount; ++i) {
        tab.id = Int16(i + TAB_ID_BASE);
        tab.cx = tabs[i].tabWidth;
        tab.cy = tabs[i].tabHeight;
        AppendRecord(dialogTemplate, tab);
        tab.x = Int16(tab.x + tabs[i].tabWidth);
    }
    if (tabCount == 0 || width <= tab.x || !fillerFits)
        return 0;
    DLGRECORD filler = TAB_RECORD;
    filler.style = FILLER_STYLE;
    filler.id = FILLER_ID;
    filler.x = tab.x;
    filler.cx = Int16(width - tab.x);
    filler.cy = tabs[tabCount - 1].tabHeight;
    AppendRecord(dialogTemplate, filler);
    return 1;
}
