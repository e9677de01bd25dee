// The tab buttons drawn into a memory device context and read back pixel
// for pixel: outline, highlight and title of the current tab, of another
// tab and of the filler, and the two cases that draw nothing.
#include "tabform/dialog/tabdraw.h"
#include "tests/support/casename.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const int WIDTH = 90, HEIGHT = 36;
const COLORREF UNTOUCHED = RGB(1, 2, 3);
const COLORREF GREY = RGB(192, 192, 192);
const COLORREF BLACK = RGB(0, 0, 0);
// The button's rectangle inside the canvas, away from its edges, so that
// what is drawn outside the rectangle shows as well.
const RECT BUTTON = {10, 5, 70, 25};
const LONG L = BUTTON.left, T = BUTTON.top, R = BUTTON.right, B = BUTTON.bottom;

typedef std::set<std::pair<LONG, LONG>> PIXELS;

// The pixels a Polyline through `points` sets: every segment from its
// start up to, not including, its end (all segments here are horizontal,
// vertical or diagonal), so the last point is not drawn.
PIXELS PolylinePixels(const std::vector<POINT>& points)
{
    PIXELS pixels;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        POINT p = points[i];
        const POINT end = points[i + 1];
        const int dx = (end.x > p.x) - (end.x < p.x), dy = (end.y > p.y) - (end.y < p.y);
        for (; p.x != end.x || p.y != end.y; p.x += dx, p.y += dy)
            pixels.insert({p.x, p.y});
    }
    return pixels;
}

struct CANVAS {
    CANVAS()
    {
        dc = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = WIDTH;
        info.bmiHeader.biHeight = -HEIGHT;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous = ::SelectObject(dc, bitmap);
        HBRUSH untouched = ::CreateSolidBrush(UNTOUCHED);
        RECT all = {0, 0, WIDTH, HEIGHT};
        ::FillRect(dc, &all, untouched);
        ::DeleteObject(untouched);
        // Titles without smoothing, so that each of their pixels has the
        // colour it was drawn in.
        font = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS,
                             "MS Sans Serif");
        previousFont = ::SelectObject(dc, font);
    }
    ~CANVAS()
    {
        ::SelectObject(dc, previousFont);
        ::DeleteObject(font);
        ::SelectObject(dc, previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    COLORREF At(LONG x, LONG y) const { return ::GetPixel(dc, x, y); }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    HFONT font;
    HGDIOBJ previousFont;
};

class TabDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        highlight = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        ASSERT_NE(highlight, BLACK);
        ASSERT_NE(highlight, GREY);
        button = ::CreateWindowA("BUTTON", "Options", WS_POPUP | BS_OWNERDRAW, 0, 0, 60, 20,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override { ::DestroyWindow(button); }

    void Draw(UINT id, int16_t currentTab, UINT action = ODA_DRAWENTIRE, UINT state = 0)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = id;
        item.itemAction = action;
        item.itemState = state;
        item.hwndItem = button;
        item.hDC = canvas.dc;
        item.rcItem = BUTTON;
        DrawTabButton(item, currentTab);
    }

    // Every pixel of the canvas against the lines: `dark` black, `light`
    // the highlight colour, the rest of the button grey and the rest of the
    // canvas untouched. Pixels inside `title` are only counted by colour.
    void ExpectLines(const PIXELS& dark, const PIXELS& light, const RECT& title)
    {
        for (LONG y = 0; y < HEIGHT; ++y)
            for (LONG x = 0; x < WIDTH; ++x) {
                const POINT p = {x, y};
                const COLORREF got = canvas.At(x, y);
                if (::PtInRect(&title, p)) {
                    ++titleColours[got];
                    continue;
                }
                COLORREF want = ::PtInRect(&BUTTON, p) ? GREY : UNTOUCHED;
                if (dark.count({x, y}))
                    want = BLACK;
                if (light.count({x, y}))
                    want = highlight;
                ASSERT_EQ(got, want) << "at (" << x << ", " << y << ")";
            }
    }

    // The button's pixels with `title` drawn as the current tab's.
    std::vector<COLORREF> TitlePixels(const std::string& title)
    {
        ::SetWindowTextA(button, title.c_str());
        Draw(3, 0);
        std::vector<COLORREF> pixels;
        for (LONG y = T; y < B; ++y)
            for (LONG x = L; x < R; ++x)
                pixels.push_back(canvas.At(x, y));
        return pixels;
    }

    CANVAS canvas;
    HWND button = nullptr;
    COLORREF highlight = 0;
    std::map<COLORREF, int> titleColours;
};

// Where a title may be drawn: inside the outline and the highlight; the
// current tab's highlight copy, one pixel lower, may reach into its open
// bottom row.
const RECT TITLE_AREA = {L + 2, T + 3, R - 2, B - 2};
const RECT CURRENT_TITLE_AREA = {L + 2, T + 3, R - 2, B - 1};
const RECT NO_TITLE = {0, 0, 0, 0};

// The outline of a tab that is not the current one: closed at the bottom.
PIXELS ClosedOutline()
{
    return PolylinePixels({{L, B - 2},
                           {L, T + 3},
                           {L + 2, T + 1},
                           {R - 3, T + 1},
                           {R - 1, T + 3},
                           {R - 1, B - 2},
                           {L, B - 2}});
}

TEST_F(TabDrawing, CurrentTabIsOpenAtTheBottomWithAHighlightInnerEdge)
{
    Draw(4, 1);
    const PIXELS outline = PolylinePixels({{L, B - 2},
                                           {L, T + 3},
                                           {L + 2, T + 1},
                                           {R - 3, T + 1},
                                           {R - 1, T + 3},
                                           {R - 1, B - 2},
                                           {R - 1, B - 1}});
    const PIXELS light = PolylinePixels(
        {{L, B - 1}, {L + 1, B - 1}, {L + 1, T + 3}, {L + 2, T + 2}, {R - 2, T + 2}});
    ExpectLines(outline, light, CURRENT_TITLE_AREA);
    // The title twice: in the highlight colour, then in black over it.
    EXPECT_GT(titleColours[BLACK], 0);
    EXPECT_GT(titleColours[highlight], 0);
    EXPECT_EQ(titleColours[BLACK] + titleColours[highlight] + titleColours[GREY],
              (CURRENT_TITLE_AREA.right - CURRENT_TITLE_AREA.left)
                  * (CURRENT_TITLE_AREA.bottom - CURRENT_TITLE_AREA.top));
}

// The highlight copy is the black title moved one pixel right and down:
// the black title of the current tab is that of any other tab, and each
// pixel below and right of a black one that is not black itself shows the
// highlight colour.
TEST_F(TabDrawing, CurrentTitlesHighlightCopyIsOnePixelRightAndBelow)
{
    Draw(3, 1);
    PIXELS black;
    for (LONG y = TITLE_AREA.top; y < TITLE_AREA.bottom; ++y)
        for (LONG x = TITLE_AREA.left; x < TITLE_AREA.right; ++x)
            if (canvas.At(x, y) == BLACK)
                black.insert({x, y});
    ASSERT_FALSE(black.empty());
    Draw(4, 1);
    for (LONG y = CURRENT_TITLE_AREA.top; y < CURRENT_TITLE_AREA.bottom; ++y)
        for (LONG x = CURRENT_TITLE_AREA.left; x < CURRENT_TITLE_AREA.right; ++x) {
            COLORREF want = black.count({x - 1, y - 1}) ? highlight : GREY;
            if (black.count({x, y}))
                want = BLACK;
            ASSERT_EQ(canvas.At(x, y), want) << "at (" << x << ", " << y << ")";
        }
}

TEST_F(TabDrawing, TitleIsCutToSeventyNineCharacters)
{
    std::string digits;
    while (digits.size() < 100)
        digits += "0123456789";
    const std::vector<COLORREF> cut = TitlePixels(digits.substr(0, 79));
    EXPECT_FALSE(cut == TitlePixels(digits.substr(0, 78)))
        << "the drawing does not show the length";
    for (size_t length : {80, 100})
        EXPECT_TRUE(cut == TitlePixels(digits.substr(0, length))) << length << " characters";
}

TEST_F(TabDrawing, OtherTabIsClosedWithTheStripEdgeBelowIt)
{
    Draw(3, 1);
    const PIXELS outline = ClosedOutline();
    // The light line runs one pixel past the button, as the filler's does.
    const PIXELS light = PolylinePixels({{L, B - 1}, {R + 1, B - 1}});
    ExpectLines(outline, light, TITLE_AREA);
    EXPECT_GT(titleColours[BLACK], 0);
    EXPECT_EQ(titleColours[highlight], 0) << "only the current tab's title has a highlight copy";
}

TEST_F(TabDrawing, NoTabIsCurrentWhileTheCurrentTabNamesNone)
{
    const PIXELS closed = ClosedOutline();
    const PIXELS light = PolylinePixels({{L, B - 1}, {R + 1, B - 1}});
    for (int16_t currentTab : {int16_t(-1), int16_t(7)}) {
        SCOPED_TRACE(currentTab);
        Draw(3, currentTab);
        ExpectLines(closed, light, TITLE_AREA);
    }
}

TEST_F(TabDrawing, FillerIsTheBottomEdgeOfTheStripAndShowsNoText)
{
    // The filler's -1 as the 16-bit template id and as a full-width one.
    for (UINT id : {0xFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        Draw(id, 0);
        ExpectLines(PolylinePixels({{L, B - 2}, {R + 1, B - 2}}),
                    PolylinePixels({{L, B - 1}, {R + 1, B - 1}}), NO_TITLE);
    }
}

struct DRAWCASE {
    const char* what;
    UINT action, state;
    bool drawn;
};

class TabDrawingCases : public TabDrawing, public ::testing::WithParamInterface<DRAWCASE> {};

TEST_P(TabDrawingCases, DrawsOrLeavesTheButtonAlone)
{
    Draw(3, 0, GetParam().action, GetParam().state);
    int touched = 0;
    for (LONG y = 0; y < HEIGHT; ++y)
        for (LONG x = 0; x < WIDTH; ++x)
            touched += canvas.At(x, y) != UNTOUCHED;
    if (GetParam().drawn)
        EXPECT_GE(touched, (R - L) * (B - T)) << "the whole button is drawn";
    else
        EXPECT_EQ(touched, 0) << "the button keeps its previous image";
}

INSTANTIATE_TEST_SUITE_P(
    States, TabDrawingCases,
    ::testing::Values(DRAWCASE{"Whole", ODA_DRAWENTIRE, 0, true},
                      DRAWCASE{"SelectionChangedNotPressed", ODA_SELECT, 0, true},
                      DRAWCASE{"GainedFocus", ODA_FOCUS, ODS_FOCUS, true},
                      DRAWCASE{"LostFocus", ODA_FOCUS, 0, false},
                      DRAWCASE{"Pressed", ODA_SELECT, ODS_SELECTED, false},
                      DRAWCASE{"PressedWhole", ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, false}),
    CaseName<DRAWCASE>);

}  // namespace
