#include "tabform/dialog/screenmetrics.h"

#include "tabform/dialog/dialogfont.h"
#include "tabform/dialog/dlgunits.h"

namespace {

// The average character width asked of the measuring font, in its logical
// units; the font's own description gives the width that it really has.
const int MEASURING_CHAR_WIDTH = 8;

} // namespace

const SCREENAPI& SCREENMETRICS::SystemApi()
{
    static const SCREENAPI system = {
        ::CreateFontA, ::GetObjectA, ::GetDC, ::SelectObject,
        ::DrawTextA, ::DeleteObject, ::ReleaseDC, ::GetSystemMetrics,
        ::GetDeviceCaps, ::GetTextExtentPoint32A,
    };
    return system;
}

SCREENMETRICS::SCREENMETRICS(const SCREENAPI& api) : api(api)
{
}

int16_t SCREENMETRICS::TextWidth(const char* text, int16_t padded)
{
    const int16_t fallback = FallbackTextWidth(text);
    HFONT font = CreateMeasuringFont();
    if (!font)
        return fallback;
    LOGFONTA description;
    if (api.getObject(font, sizeof description, &description) == 0 ||
        description.lfWidth == 0) {
        api.deleteObject(font);
        return fallback;
    }
    const int pixels = MeasurePixels(font, text);
    api.deleteObject(font);
    if (pixels < 0)
        return fallback;
    const int16_t measured =
        TextUnits(static_cast<int16_t>(pixels), static_cast<int16_t>(description.lfWidth), 0);
    const int16_t shown = ShownWidth(text);
    return PaddedUnits(measured > shown ? measured : shown, padded);
}

HFONT SCREENMETRICS::CreateMeasuringFont()
{
    // A character height of the font's point size in logical units.
    return api.createFont(-DIALOG_FONT_POINTS, MEASURING_CHAR_WIDTH, 0, 0, FW_BOLD, FALSE,
                          FALSE, FALSE, ANSI_CHARSET, OUT_CHARACTER_PRECIS,
                          CLIP_CHARACTER_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS,
                          DIALOG_FONT_FACE);
}

int SCREENMETRICS::MeasurePixels(HFONT font, const char* text)
{
    HDC screen = api.getDC(nullptr);
    if (!screen)
        return -1;
    HGDIOBJ previous = api.selectObject(screen, font);
    RECT bounds = {0, 0, 0, 0};
    api.drawText(screen, text, -1, &bounds, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
    api.selectObject(screen, previous);
    api.releaseDC(nullptr, screen);
    return bounds.right - bounds.left;
}

// The dialog's labels and buttons show their texts in a normal-weight copy
// of the font that the dialog manager makes from the template's face and
// point size; its dialog units come from that font's average width as the
// dialog manager works it out.
int16_t SCREENMETRICS::ShownWidth(const char* text)
{
    HDC screen = api.getDC(nullptr);
    if (!screen)
        return 0;
    HFONT font = CreateShownFont(screen);
    int16_t units = 0;
    if (font) {
        HGDIOBJ previous = api.selectObject(screen, font);
        SIZE alphabet = {0, 0};
        const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        RECT bounds = {0, 0, 0, 0};
        if (api.getTextExtentPoint(screen, letters, 52, &alphabet)) {
            api.drawText(screen, text, -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
            units = ShownTextUnits(bounds.right - bounds.left, DialogBaseUnitX(alphabet.cx));
        }
        api.selectObject(screen, previous);
        api.deleteObject(font);
    }
    api.releaseDC(nullptr, screen);
    return units;
}

HFONT SCREENMETRICS::CreateShownFont(HDC screen)
{
    const int height = ::MulDiv(DIALOG_FONT_POINTS, api.getDeviceCaps(screen, LOGPIXELSY), 72);
    return api.createFont(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_DONTCARE,
                          DIALOG_FONT_FACE);
}

int16_t SCREENMETRICS::MaxWidth()
{
    return ScreenWidthUnits(api.getSystemMetrics(SM_CXSCREEN));
}

int16_t SCREENMETRICS::MaxHeight()
{
    return ScreenHeightUnits(api.getSystemMetrics(SM_CYSCREEN));
}
