// SCREENMETRICS: the GDI calls it makes, what it does when they fail, and
// what it measures on the real screen.  The calls are watched and made to
// fail by pointing this program's import table entries at fakes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tabform/dialog/screenmetrics_win.h"
#include "tests/support/importpatch.h"

namespace {

// A GDI that records the calls and answers as the test sets it up.  It
// serves two fonts: the bold measuring font (FONT) and the normal-weight
// font the dialog shows its texts in (SHOWN), each with its own width of
// the text measured.
struct FAKEGDI {
    bool fontFails = false;
    bool shownFontFails = false;
    int objectResult = sizeof(LOGFONTA);
    LONG reportedWidth = 8;
    bool dcFails = false;
    int pixels = 0;
    int shownPixels = 0;
    int alphabetPixels = 286;  // a base unit of 6
    int dpi = 96;
    int screenWidth = 640;
    int screenHeight = 480;

    std::vector<int> fontInts;
    std::vector<DWORD> fontFlags;
    std::string face;
    std::vector<int> shownInts;
    std::vector<DWORD> shownFlags;
    std::string shownFace;
    int objectSize = 0;
    std::string drawnText;
    int drawnLength = 0;
    RECT drawnFrom = {-1, -1, -1, -1};
    UINT drawnFormat = 0;
    UINT shownFormat = 0;
    std::string extentText;
    std::vector<HGDIOBJ> selected;
    HGDIOBJ current = nullptr;
    int fontsMade = 0, fontsDeleted = 0, dcsTaken = 0, dcsReleased = 0, extents = 0;
    int sizesAsked = 0;
};

FAKEGDI gdi;
HFONT const FONT = reinterpret_cast<HFONT>(0x1234);
HFONT const SHOWN = reinterpret_cast<HFONT>(0x4321);
HDC const SCREEN = reinterpret_cast<HDC>(0x5678);
HGDIOBJ const PREVIOUS = reinterpret_cast<HGDIOBJ>(0x9ABC);

HFONT WINAPI FakeCreateFont(int height, int width, int escapement, int orientation, int weight,
                            DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                            DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                            DWORD pitchAndFamily, LPCSTR faceName)
{
    const bool bold = weight == FW_BOLD;
    (bold ? gdi.fontInts : gdi.shownInts) = {height, width, escapement, orientation, weight};
    (bold ? gdi.fontFlags : gdi.shownFlags) = {italic,  underline,     strikeOut,
                                               charSet, outPrecision,  clipPrecision,
                                               quality, pitchAndFamily};
    (bold ? gdi.face : gdi.shownFace) = faceName;
    if (bold ? gdi.fontFails : gdi.shownFontFails)
        return nullptr;
    ++gdi.fontsMade;
    return bold ? FONT : SHOWN;
}

int WINAPI FakeGetObject(HANDLE object, int size, LPVOID buffer)
{
    EXPECT_EQ(FONT, object);
    gdi.objectSize = size;
    LOGFONTA description = {};
    description.lfHeight = -8;
    description.lfWidth = gdi.reportedWidth;
    std::memcpy(buffer, &description, sizeof description);
    return gdi.objectResult;
}

HDC WINAPI FakeGetDC(HWND window)
{
    EXPECT_EQ(nullptr, window);
    if (gdi.dcFails)
        return nullptr;
    ++gdi.dcsTaken;
    return SCREEN;
}

HGDIOBJ WINAPI FakeSelectObject(HDC dc, HGDIOBJ object)
{
    EXPECT_EQ(SCREEN, dc);
    gdi.selected.push_back(object);
    HGDIOBJ before = gdi.current ? gdi.current : PREVIOUS;
    gdi.current = object;
    return before;
}

// The texts are measured in wide characters, as they are shown.
int WINAPI FakeDrawText(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format)
{
    EXPECT_EQ(SCREEN, dc);
    if (gdi.current == SHOWN) {
        gdi.shownFormat = format;
        rect->right = rect->left + gdi.shownPixels;
    } else {
        gdi.drawnText.clear();
        for (const wchar_t* c = text; *c; ++c)
            gdi.drawnText += static_cast<char>(*c);
        gdi.drawnLength = length;
        gdi.drawnFrom = *rect;
        gdi.drawnFormat = format;
        rect->right = rect->left + gdi.pixels;
    }
    rect->bottom = rect->top + 13;
    return 13;
}

int WINAPI FakeGetDeviceCaps(HDC dc, int index)
{
    EXPECT_EQ(SCREEN, dc);
    return index == LOGPIXELSY ? gdi.dpi : 0;
}

BOOL WINAPI FakeGetTextExtentPoint(HDC dc, LPCSTR text, int length, LPSIZE size)
{
    EXPECT_EQ(SCREEN, dc);
    EXPECT_EQ(SHOWN, gdi.current);
    gdi.extentText.assign(text, static_cast<size_t>(length));
    ++gdi.extents;
    size->cx = gdi.alphabetPixels;
    size->cy = 13;
    return TRUE;
}

BOOL WINAPI FakeDeleteObject(HGDIOBJ object)
{
    EXPECT_TRUE(object == FONT || object == SHOWN);
    ++gdi.fontsDeleted;
    return TRUE;
}

int WINAPI FakeReleaseDC(HWND window, HDC dc)
{
    EXPECT_EQ(nullptr, window);
    EXPECT_EQ(SCREEN, dc);
    ++gdi.dcsReleased;
    return 1;
}

int WINAPI FakeGetSystemMetrics(int index)
{
    ++gdi.sizesAsked;
    return index == SM_CXSCREEN ? gdi.screenWidth : index == SM_CYSCREEN ? gdi.screenHeight : 0;
}

template <class F>
const void* Fake(F* function)
{
    return reinterpret_cast<const void*>(function);
}

// Every GDI and USER call that SCREENMETRICS makes, with its fake.
const struct {
    const char* dll;
    const char* function;
    const void* fake;
} FAKES[] = {
    {"GDI32.dll", "CreateFontA", Fake(FakeCreateFont)},
    {"GDI32.dll", "GetObjectA", Fake(FakeGetObject)},
    {"USER32.dll", "GetDC", Fake(FakeGetDC)},
    {"GDI32.dll", "SelectObject", Fake(FakeSelectObject)},
    {"USER32.dll", "DrawTextW", Fake(FakeDrawText)},
    {"GDI32.dll", "DeleteObject", Fake(FakeDeleteObject)},
    {"USER32.dll", "ReleaseDC", Fake(FakeReleaseDC)},
    {"USER32.dll", "GetSystemMetrics", Fake(FakeGetSystemMetrics)},
    {"GDI32.dll", "GetDeviceCaps", Fake(FakeGetDeviceCaps)},
    {"GDI32.dll", "GetTextExtentPoint32A", Fake(FakeGetTextExtentPoint)},
};

class MeasuringThroughGdi : public testing::Test {
protected:
    MeasuringThroughGdi()
    {
        for (const auto& fake : FAKES)
            patches.push_back(
                std::make_unique<ui::IMPORTPATCH>(fake.dll, fake.function, fake.fake));
    }
    void SetUp() override
    {
        gdi = FAKEGDI();
        for (size_t i = 0; i < patches.size(); ++i)
            ASSERT_TRUE(patches[i]->Applied()) << FAKES[i].function << " is not imported by name";
    }
    // Every font made is deleted, every DC taken released.
    void TearDown() override
    {
        EXPECT_EQ(gdi.fontsMade, gdi.fontsDeleted);
        EXPECT_EQ(gdi.dcsTaken, gdi.dcsReleased);
    }
    // Made before the metrics, so they are put back only after it is gone.
    std::vector<std::unique_ptr<ui::IMPORTPATCH>> patches;
    SCREENMETRICS metrics;
};

TEST_F(MeasuringThroughGdi, AsksForTheBoldDialogFont)
{
    gdi.pixels = 61;
    EXPECT_EQ(32, metrics.TextWidth("General", 0));
    EXPECT_EQ((std::vector<int>{-8, 8, 0, 0, 700}), gdi.fontInts);
    // Not italic, underlined or struck out; ANSI_CHARSET, OUT_CHARACTER_PRECIS,
    // CLIP_CHARACTER_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS.
    EXPECT_EQ((std::vector<DWORD>{0, 0, 0, 0, 2, 1, 2, 0x22}), gdi.fontFlags);
    EXPECT_EQ("MS Sans Serif", gdi.face);
    EXPECT_EQ(int(sizeof(LOGFONTA)), gdi.objectSize);
}

TEST_F(MeasuringThroughGdi, CalculatesTheRectangleOfOneLineInTheFont)
{
    gdi.pixels = 61;
    metrics.TextWidth("General", 1);
    EXPECT_EQ("General", gdi.drawnText);
    EXPECT_EQ(-1, gdi.drawnLength);
    EXPECT_EQ(0, gdi.drawnFrom.left);
    EXPECT_EQ(0, gdi.drawnFrom.top);
    EXPECT_EQ(0, gdi.drawnFrom.right);
    EXPECT_EQ(0, gdi.drawnFrom.bottom);
    EXPECT_EQ(UINT(0x0421), gdi.drawnFormat);
    // Each font is selected for its measurement and the previous one put back.
    EXPECT_EQ((std::vector<HGDIOBJ>{FONT, PREVIOUS, SHOWN, PREVIOUS}), gdi.selected);
    EXPECT_EQ(2, gdi.fontsMade);
    EXPECT_EQ(1, gdi.dcsTaken);
}

// The texts' floor: the font the dialog manager makes from the template,
// 8 points at the screen's resolution, at normal weight, with its base
// unit from the 52 letters as the dialog manager takes it.
TEST_F(MeasuringThroughGdi, AlsoMeasuresInTheFontTheDialogShows)
{
    gdi.dpi = 120;
    metrics.TextWidth("General", 0);
    EXPECT_EQ((std::vector<int>{-13, 0, 0, 0, FW_NORMAL}), gdi.shownInts);
    // DEFAULT_CHARSET, default precisions, PROOF_QUALITY, FF_DONTCARE.
    EXPECT_EQ((std::vector<DWORD>{0, 0, 0, 1, 0, 0, 2, 0}), gdi.shownFlags);
    EXPECT_EQ("MS Sans Serif", gdi.shownFace);
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", gdi.extentText);
    EXPECT_EQ(UINT(DT_CALCRECT | DT_SINGLELINE), gdi.shownFormat);
}

// A text is measured as its control draws it, in both fonts: a label
// expands its TABs, a list shows "&" as a character, a button neither.
TEST_F(MeasuringThroughGdi, MeasuresATextAsItsControlDrawsIt)
{
    const struct {
        TEXTDRAWN drawn;
        UINT beyond;
    } cases[] = {{TEXTDRAWN::AS_BUTTON, 0},
                 {TEXTDRAWN::AS_LABEL, DT_EXPANDTABS},
                 {TEXTDRAWN::AS_LIST_ENTRY, DT_NOPREFIX}};
    gdi.pixels = 61;
    gdi.shownPixels = 57;
    for (const auto& c : cases) {
        EXPECT_EQ(38, metrics.DrawnTextWidth("A&b\tc", c.drawn)) << c.beyond;
        EXPECT_EQ("A&b\tc", gdi.drawnText);
        EXPECT_EQ(UINT(DT_CALCRECT | DT_SINGLELINE | DT_CENTER) | c.beyond, gdi.drawnFormat);
        EXPECT_EQ(UINT(DT_CALCRECT | DT_SINGLELINE) | c.beyond, gdi.shownFormat);
    }
    EXPECT_EQ(38, metrics.TextWidth("A&b\tc", 0));
    EXPECT_EQ(UINT(DT_CALCRECT | DT_SINGLELINE | DT_CENTER), gdi.drawnFormat) << "as a button";
}

// The larger of the two widths: where the bold measure is enough it stands.
TEST_F(MeasuringThroughGdi, NeverGivesLessThanTheShownFontTakes)
{
    struct {
        int bold, shown, alphabet;
        int16_t unpadded;
    } const cases[] = {
        {61, 0, 286, 32},   // nothing measured in the shown font
        {61, 40, 286, 32},  // 40 pixels take 27 units of 6: the bold measure stands
        {61, 48, 286, 32},  // exactly 32
        {61, 49, 286, 34},  // 33 units, up to even
        {53, 57, 286, 38},  // "User name:" under Liberation Sans
        {61, 57, 260, 46},  // a base unit of 5
        {61, 200, 0, 32},   // no base unit
    };
    for (const auto& c : cases) {
        gdi.pixels = c.bold;
        gdi.shownPixels = c.shown;
        gdi.alphabetPixels = c.alphabet;
        EXPECT_EQ(c.unpadded, metrics.TextWidth("x", 0))
            << c.bold << "/" << c.shown << "/" << c.alphabet;
        EXPECT_EQ(c.unpadded + 4, metrics.TextWidth("x", 1))
            << c.bold << "/" << c.shown << "/" << c.alphabet;
    }
}

TEST_F(MeasuringThroughGdi, WithoutTheShownFontTheBoldMeasureStands)
{
    gdi.pixels = 61;
    gdi.shownPixels = 200;
    gdi.shownFontFails = true;
    EXPECT_EQ(32, metrics.TextWidth("General", 0));
    EXPECT_EQ(36, metrics.TextWidth("General", 1));
}

// Within a loading both fonts are made, the screen taken and the base unit
// measured once, and all of it is freed at the loading's end; the widths
// are those that single calls give.
TEST_F(MeasuringThroughGdi, ALoadingMakesItsFontsAndTakesTheScreenOnce)
{
    gdi.pixels = 61;
    gdi.shownPixels = 57;
    metrics.BeginLoading();
    metrics.BeginLoading();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(38, metrics.TextWidth("User name:", 0));
        EXPECT_EQ(42, metrics.TextWidth("User name:", 1));
    }
    metrics.EndLoading();
    EXPECT_EQ(2, gdi.fontsMade);
    EXPECT_EQ(1, gdi.dcsTaken);
    EXPECT_EQ(1, gdi.extents);
    EXPECT_EQ(0, gdi.fontsDeleted) << "freed before the outer loading ended";
    metrics.EndLoading();
    EXPECT_EQ(2, gdi.fontsDeleted);
    EXPECT_EQ(1, gdi.dcsReleased);
    metrics.EndLoading();  // one end too many changes nothing
    EXPECT_EQ(38, metrics.TextWidth("User name:", 0));
    EXPECT_EQ(4, gdi.fontsMade) << "after the loading each text makes its own again";
}

TEST_F(MeasuringThroughGdi, ALoadingWithoutTheFontFallsBackForEveryText)
{
    gdi.pixels = 61;
    gdi.fontFails = true;
    metrics.BeginLoading();
    EXPECT_EQ(20, metrics.TextWidth("Hello", 1));
    EXPECT_EQ(8, metrics.TextWidth("Hi", 0));
    metrics.EndLoading();
    EXPECT_EQ(0, gdi.dcsTaken);
}

TEST_F(MeasuringThroughGdi, ConvertsPixelsByTheDescribedAverageWidth)
{
    struct {
        int pixels;
        LONG averageWidth;
        int16_t unpadded;
    } const cases[] = {{0, 8, 0}, {1, 8, 2}, {61, 8, 32}, {61, 16, 16}, {100, 5, 80}};
    for (const auto& c : cases) {
        gdi.pixels = c.pixels;
        gdi.reportedWidth = c.averageWidth;
        EXPECT_EQ(c.unpadded, metrics.TextWidth("x", 0)) << c.pixels << " / " << c.averageWidth;
        EXPECT_EQ(c.unpadded + 4, metrics.TextWidth("x", 1)) << c.pixels << " / " << c.averageWidth;
    }
}

TEST_F(MeasuringThroughGdi, FallsBackToFourUnitsPerByteUnpadded)
{
    gdi.pixels = 61;
    struct {
        const char* what;
        void (*breakIt)();
    } const failures[] = {
        {"font not created", [] { gdi.fontFails = true; }},
        {"font not described", [] { gdi.objectResult = 0; }},
        {"font without average width", [] { gdi.reportedWidth = 0; }},
        {"no screen device context", [] { gdi.dcFails = true; }},
    };
    for (const auto& failure : failures) {
        SetUp();
        failure.breakIt();
        EXPECT_EQ(20, metrics.TextWidth("Hello", 0)) << failure.what;
        EXPECT_EQ(20, metrics.TextWidth("Hello", 1)) << failure.what;
        EXPECT_EQ(0, metrics.TextWidth("", 1)) << failure.what;
        EXPECT_EQ(gdi.fontsMade, gdi.fontsDeleted) << failure.what;
        EXPECT_EQ(gdi.dcsTaken, gdi.dcsReleased) << failure.what;
    }
}

TEST_F(MeasuringThroughGdi, LimitsComeFromTheScreenSize)
{
    const int sizes[][4] = {{640, 480, 320, 240}, {800, 600, 400, 300}, {1024, 768, 512, 384}};
    for (const auto& size : sizes) {
        gdi.screenWidth = size[0];
        gdi.screenHeight = size[1];
        EXPECT_EQ(size[2], metrics.MaxWidth());
        EXPECT_EQ(size[3], metrics.MaxHeight());
    }
}

// Within a loading the screen's size is asked for once, at its beginning;
// outside one, at each call, so a changed screen is seen by the next.
TEST_F(MeasuringThroughGdi, ALoadingAsksForTheScreenSizeOnce)
{
    gdi.screenWidth = 800;
    gdi.screenHeight = 600;
    metrics.BeginLoading();
    const int asked = gdi.sizesAsked;
    gdi.screenWidth = 1024;
    gdi.screenHeight = 768;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(400, metrics.MaxWidth());
        EXPECT_EQ(300, metrics.MaxHeight());
    }
    EXPECT_EQ(asked, gdi.sizesAsked);
    metrics.EndLoading();
    EXPECT_EQ(512, metrics.MaxWidth());
    EXPECT_EQ(384, metrics.MaxHeight());
}

TEST(ScreenMetrics, HeightsAreFixed)
{
    SCREENMETRICS metrics;
    EXPECT_EQ(10, metrics.LabelHeight());
    EXPECT_EQ(12, metrics.EditHeight());
    EXPECT_EQ(14, metrics.ButtonHeight());
    EXPECT_EQ(12, metrics.ChoiceHeight());
}

TEST(ScreenMetrics, MeasuresOnTheRealScreen)
{
    SCREENMETRICS metrics;
    EXPECT_EQ(0, metrics.TextWidth("", 0));
    EXPECT_EQ(4, metrics.TextWidth("", 1));
    int16_t previous = 0;
    for (const char* text : {"i", "Name:", "Enable option", "WWWWWWWWWWWWWWWWWWWW"}) {
        const int16_t w = metrics.TextWidth(text, 0);
        EXPECT_EQ(0, w % 2) << text;
        EXPECT_GT(w, previous) << text;
        EXPECT_EQ(w + 4, metrics.TextWidth(text, 1)) << text;
        previous = w;
    }
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) * 4 / 8, metrics.MaxWidth());
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN) * 8 / 16, metrics.MaxHeight());
}

// On the real screen: a list gives every "&" its room, a label every TAB
// the room to its tab stop, and a text with neither measures the same
// however it is drawn.
TEST(ScreenMetrics, OnTheRealScreenListsShowMarksAndLabelsExpandTabs)
{
    SCREENMETRICS metrics;
    EXPECT_GT(metrics.DrawnTextWidth("a&&&&&&&&b", TEXTDRAWN::AS_LIST_ENTRY),
              metrics.TextWidth("a&&&&&&&&b", 0));
    EXPECT_GT(metrics.DrawnTextWidth("a\tb", TEXTDRAWN::AS_LABEL),
              metrics.DrawnTextWidth("a\tb", TEXTDRAWN::AS_BUTTON));
    for (TEXTDRAWN drawn : {TEXTDRAWN::AS_BUTTON, TEXTDRAWN::AS_LABEL, TEXTDRAWN::AS_LIST_ENTRY})
        EXPECT_EQ(metrics.TextWidth("User name:", 0), metrics.DrawnTextWidth("User name:", drawn));
}

}  // namespace
