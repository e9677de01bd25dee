/*
 * Picks the source of the checker's text widths: GDI measuring in the dialog's font, or an
 * estimate. TextMeasure first has FontBaseUnits create the font in a memory context and take both
 * base units from it. Only if that succeeds does it build a MEASURED, which hands measuring and
 * loading calls to its own SCREENMETRICS and keeps the base units as given. Otherwise the caller
 * gets EstimatedTexts for the same DPI.
 */
#include <windows.h>

#include "tabform/dialog/screenmetrics_win.h"
#include "tabform/layout/dialogfont.h"
#include "tabform/layout/dlgunits.h"
#include "tools/tabcheck/checkmetrics.h"

namespace {

// TABFORM's own measuring, its shown font made for the DPI asked; the base
// units of that font as the dialog manager takes them: the average width
// of the 52 letters and the character height.
class MEASURED final : public TEXTMEASURE {
public:
    MEASURED(int dpi, int baseX, int baseY) : screen(dpi), baseX(baseX), baseY(baseY) {}
    int16_t TextWidth(const char* text, int16_t padded) override
    {
        return screen.TextWidth(text, padded);
    }
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) override
    {
        return screen.DrawnTextWidth(text, drawn);
    }
    void BeginLoading() override { screen.BeginLoading(); }
    void EndLoading() override { screen.EndLoading(); }
    int BaseUnitX() const override { return baseX; }
    int BaseUnitY() const override { return baseY; }
    const char* How() const override { return "text widths measured in the dialog's font"; }

private:
    SCREENMETRICS screen;
    int baseX;
    int baseY;
};

// False when the font cannot be had or measured.
bool FontBaseUnits(int dpi, int& baseX, int& baseY)
{
    const HDC context = ::CreateCompatibleDC(nullptr);
    if (!context)
        return false;
    // A negative height asks for the character height without internal leading, a positive one for
    // the whole cell. 8 points at 96 DPI, say, come to 10.67, which MulDiv rounds to 11.
    const HFONT font =
        ::CreateFontA(-::MulDiv(DIALOG_FONT_POINTS, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                      FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      PROOF_QUALITY, FF_DONTCARE, DIALOG_FONT_FACE);
    bool measured = false;
    if (font) {
        // The former font is put back before DeleteObject, as a font must not be deleted while
        // selected into a context.
        const HGDIOBJ previous = ::SelectObject(context, font);
        SIZE alphabet = {0, 0};
        TEXTMETRICA metrics;
        if (::GetTextExtentPoint32A(context, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                                    52, &alphabet)
            && ::GetTextMetricsA(context, &metrics)) {
            baseX = DialogBaseUnitX(alphabet.cx);
            baseY = metrics.tmHeight;
            measured = baseX > 0 && baseY > 0;
        }
        ::SelectObject(context, previous);
        ::DeleteObject(font);
    }
    ::DeleteDC(context);
    return measured;
}

}  // namespace

std::unique_ptr<TEXTMEASURE> TextMeasure(const CHECKSCREEN& screen)
{
    int baseX = 0, baseY = 0;
    // With measureTexts off, the || stops before any GDI call.
    if (!screen.measureTexts || !FontBaseUnits(screen.dpi, baseX, baseY))
        return EstimatedTexts(screen.dpi);
    return std::make_unique<MEASURED>(screen.dpi, baseX, baseY);
}
