/*
 * Paints a button of the tab strip in layers: grey background, edges, then title. Presses and
 * focus losses are filtered out before anything is painted. Dark edges use whatever pen the device
 * context already holds, while light ones use a highlight pen made for each call. The filler takes
 * a shorter path, with edge lines but no title.
 */
#include "tabform/dialog/tabdraw.h"

#include <windows.h>

#include "tabform/dialog/modaldlg.h"

namespace {

// DT_VCENTER works only together with DT_SINGLELINE; without DT_NOPREFIX, an '&' in a title
// underlines the next letter.
const UINT TITLE_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

bool IsDrawn(const DRAWITEMSTRUCT& drawItem)
{
    // A focus action without the focus state means that the focus has just left the button.
    const bool lostFocus = (drawItem.itemAction & ODA_FOCUS) && !(drawItem.itemState & ODS_FOCUS);
    const bool pressed = (drawItem.itemState & ODS_SELECTED) != 0;
    return !lostFocus && !pressed;
}

// Draws `points` with `pen` selected, then gives the device context its
// previous pen back.
void PolylineWith(HDC dc, HPEN pen, const POINT* points, int count)
{
    HGDIOBJ previous = ::SelectObject(dc, pen);
    ::Polyline(dc, points, count);
    ::SelectObject(dc, previous);
}

void DrawFiller(HDC dc, const RECT& r, HPEN highlight)
{
    // Polyline leaves out its end point, so ending at right + 1 draws the pixel at right too.
    const POINT dark[] = {{r.left, r.bottom - 2}, {r.right + 1, r.bottom - 2}};
    ::Polyline(dc, dark, 2);
    const POINT light[] = {{r.left, r.bottom - 1}, {r.right + 1, r.bottom - 1}};
    PolylineWith(dc, highlight, light, 2);
}

void DrawOutline(HDC dc, const RECT& r, HPEN highlight, bool current)
{
    const LONG L = r.left, T = r.top, R = r.right, B = r.bottom;
    // The cut corners are the diagonals, such as (0, 3) to (2, 1) for a button at (0, 0). The last
    // point either closes the bottom or, for the current tab, only makes the right edge reach row
    // B - 2.
    const POINT outline[] = {{L, B - 2},
                             {L, T + 3},
                             {L + 2, T + 1},
                             {R - 3, T + 1},
                             {R - 1, T + 3},
                             {R - 1, B - 2},
                             current ? POINT{R - 1, B - 1} : POINT{L, B - 2}};
    ::Polyline(dc, outline, 7);
    if (current) {
        const POINT light[] = {
            {L, B - 1}, {L + 1, B - 1}, {L + 1, T + 3}, {L + 2, T + 2}, {R - 2, T + 2}};
        PolylineWith(dc, highlight, light, 5);
    } else {
        // This is the row of the filler's light line, so the strip's edge runs on under closed
        // tabs.
        const POINT light[] = {{L, B - 1}, {R + 1, B - 1}};
        PolylineWith(dc, highlight, light, 2);
    }
}

// The title, centred in the button less its top pixel row; the current
// tab's title gets a highlight copy one pixel right of and below it first.
void DrawTitle(const DRAWITEMSTRUCT& drawItem, bool current)
{
    HDC dc = drawItem.hDC;
    const RECT& r = drawItem.rcItem;
    // The room counts wide characters, so at most 79 are drawn before the NUL.
    wchar_t title[TAB_TITLE_ROOM] = L"";
    ::GetWindowTextW(drawItem.hwndItem, title, TAB_TITLE_ROOM);
    const int previousMode = ::SetBkMode(dc, TRANSPARENT);
    if (current) {
        const COLORREF previousColour = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        RECT shifted = {r.left + 1, r.top + 2, r.right + 1, r.bottom + 1};
        ::DrawTextW(dc, title, -1, &shifted, TITLE_FORMAT);
        ::SetTextColor(dc, previousColour);
    }
    RECT place = {r.left, r.top + 1, r.right, r.bottom};
    ::DrawTextW(dc, title, -1, &place, TITLE_FORMAT);
    ::SetBkMode(dc, previousMode);
}

}  // namespace

void DrawTabButton(const DRAWITEMSTRUCT& drawItem, int16_t currentTab)
{
    if (!IsDrawn(drawItem))
        return;
    HDC dc = drawItem.hDC;
    ::FillRect(dc, &drawItem.rcItem, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    // PolylineWith deselects this pen after each use, which lets it be deleted on both paths
    // below.
    HPEN highlight = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    // Control ids are 16-bit in the template: the filler's -1 arrives as 0xFFFF.
    const int16_t id = static_cast<int16_t>(drawItem.CtlID);
    if (id == MODALDLG::FILLER_ID) {
        DrawFiller(dc, drawItem.rcItem, highlight);
        ::DeleteObject(highlight);
        return;
    }
    const bool current = id == static_cast<int16_t>(currentTab + MODALDLG::TAB_ID_BASE);
    DrawOutline(dc, drawItem.rcItem, highlight, current);
    ::DeleteObject(highlight);
    DrawTitle(drawItem, current);
}
