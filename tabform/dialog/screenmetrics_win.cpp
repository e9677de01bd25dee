#include "tabform/dialog/screenmetrics_win.h"

#include "tabform/dialog/lettersfont_win.h"
#include "tabform/layout/dialogfont.h"
#include "tabform/layout/dlgunits.h"
#include "tabform/text/widepath_win.h"

namespace {

// The average character width asked of the measuring font, in its logical
// units; the font's own description gives the width that it really has.
const int MEASURING_CHAR_WIDTH = 8;

// The DrawText flags beyond one line that draw a text as its control does.
UINT DrawingOf(TEXTDRAWN drawn)
{
    switch (drawn) {
    case TEXTDRAWN::AS_LABEL:
        return DT_EXPANDTABS;
    case TEXTDRAWN::AS_LIST_ENTRY:
        return DT_NOPREFIX;
    case TEXTDRAWN::AS_BUTTON:
        break;
    }
    return 0;
}

}  // namespace

SCREENMETRICS::~SCREENMETRICS()
{
    if (loadingDepth > 0)
        Close(loading);
}

// The screen's size is asked for once per loading too: under Wine each
// GetSystemMetrics of it looks at the display devices, and every item asks.
void SCREENMETRICS::BeginLoading()
{
    if (loadingDepth++ == 0) {
        Open(loading);
        loadingScreen = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
}

void SCREENMETRICS::EndLoading()
{
    if (loadingDepth > 0 && --loadingDepth == 0)
        Close(loading);
}

int16_t SCREENMETRICS::TextWidth(const char* text, int16_t padded)
{
    return MeasureText(text, padded, DrawingOf(TEXTDRAWN::AS_BUTTON));
}

int16_t SCREENMETRICS::DrawnTextWidth(const char* text, TEXTDRAWN drawn)
{
    return MeasureText(text, 0, DrawingOf(drawn));
}

int16_t SCREENMETRICS::MeasureText(const char* text, int16_t padded, UINT drawing)
{
    if (loadingDepth > 0)
        return Measure(loading, text, padded, drawing);
    MEASURING once;
    Open(once);
    const int16_t width = Measure(once, text, padded, drawing);
    Close(once);
    return width;
}

// The bold font first: without it, or without its description, nothing
// else is made and the texts get the fallback.
void SCREENMETRICS::Open(MEASURING& means)
{
    means.bold = CreateMeasuringFont();
    if (!means.bold)
        return;
    LOGFONTA description;
    if (::GetObjectA(means.bold, sizeof description, &description) == 0
        || description.lfWidth == 0) {
        Close(means);
        return;
    }
    means.boldWidth = description.lfWidth;
    means.screen = ::GetDC(nullptr);
    if (means.screen)
        means.shown = CreateShownFont(means.screen);
}

void SCREENMETRICS::Close(MEASURING& means)
{
    if (means.bold)
        ::DeleteObject(means.bold);
    if (means.shown)
        ::DeleteObject(means.shown);
    if (means.letters)
        ::DeleteObject(means.letters);
    if (means.screen)
        ::ReleaseDC(nullptr, means.screen);
    means = MEASURING();
}

int16_t SCREENMETRICS::Measure(MEASURING& means, const char* text, int16_t padded, UINT drawing)
{
    if (!means.bold || !means.screen)
        return FallbackTextWidth(text);
    const int pixels = MeasurePixels(means.screen, means.bold, text, drawing);
    const int16_t measured =
        TextUnits(static_cast<int16_t>(pixels), static_cast<int16_t>(means.boldWidth), 0);
    const int16_t shown = ShownWidth(means, text, drawing);
    return PaddedUnits(measured > shown ? measured : shown, padded);
}

HFONT SCREENMETRICS::CreateMeasuringFont()
{
    // A character height of the font's point size in logical units.
    return ::CreateFontA(-DIALOG_FONT_POINTS, MEASURING_CHAR_WIDTH, 0, 0, FW_BOLD, FALSE, FALSE,
                         FALSE, ANSI_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
                         PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, DIALOG_FONT_FACE);
}

int SCREENMETRICS::MeasurePixels(HDC screen, HFONT font, const char* text, UINT drawing)
{
    HGDIOBJ previous = ::SelectObject(screen, font);
    RECT bounds = {0, 0, 0, 0};
    ::DrawTextW(screen, ScriptWide(text).c_str(), -1, &bounds,
                DT_CALCRECT | DT_SINGLELINE | DT_CENTER | drawing);
    ::SelectObject(screen, previous);
    return bounds.right - bounds.left;
}

// The dialog's labels and buttons show their texts in a normal-weight copy
// of the font that the dialog manager makes from the template's face and
// point size, and its lists in that font itself, which draws alike; its
// dialog units come
// from that font's average width as the dialog manager works it out.  A
// TAB expanded in this font goes to the tab stops that the label's own
// font has.
int16_t SCREENMETRICS::ShownWidth(MEASURING& means, const char* text, UINT drawing)
{
    if (!means.shown)
        return 0;
    HGDIOBJ previous = ::SelectObject(means.screen, means.shown);
    if (means.shownBaseUnit == 0) {
        const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        SIZE alphabet = {0, 0};
        if (::GetTextExtentPoint32A(means.screen, letters, 52, &alphabet))
            means.shownBaseUnit = DialogBaseUnitX(alphabet.cx);
    }
    // The dialog units stay those of the dialog's font; a text that the
    // dialog shows in the letters font is measured in it.
    const std::wstring wide = ScriptWide(text);
    if (HoldsLettersBeyondCodePage(wide)) {
        if (!means.letters)
            means.letters = LettersFontLike(means.shown);
        if (means.letters)
            ::SelectObject(means.screen, means.letters);
    }
    RECT bounds = {0, 0, 0, 0};
    if (means.shownBaseUnit > 0)
        ::DrawTextW(means.screen, wide.c_str(), -1, &bounds, DT_CALCRECT | DT_SINGLELINE | drawing);
    ::SelectObject(means.screen, previous);
    return ShownTextUnits(bounds.right - bounds.left, means.shownBaseUnit);
}

HFONT SCREENMETRICS::CreateShownFont(HDC screen)
{
    const int height =
        ::MulDiv(DIALOG_FONT_POINTS, dpi ? dpi : ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    return ::CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_DONTCARE,
                         DIALOG_FONT_FACE);
}

int16_t SCREENMETRICS::MaxWidth()
{
    return ScreenWidthUnits(loadingDepth > 0 ? loadingScreen.cx : ::GetSystemMetrics(SM_CXSCREEN));
}

int16_t SCREENMETRICS::MaxHeight()
{
    return ScreenHeightUnits(loadingDepth > 0 ? loadingScreen.cy : ::GetSystemMetrics(SM_CYSCREEN));
}
