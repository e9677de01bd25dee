/*
 * Measures texts and the room for a dialog, in dialog units at a given dpi. CHECKMETRICS passes
 * text widths on to the measure taken at construction and divides by that measure's base units for
 * the room, so both follow one scale. ESTIMATE, handed out by EstimatedTexts, is a measure built
 * on fallback widths.
 */
#include "tools/tabcheck/checkmetrics.h"

#include "tabform/layout/dlgunits.h"
#include "tabform/text/scriptencoding.h"

namespace {

// The dialog's frame and caption, in pixels at 96 dpi: the dialog's
// outer size less its client area.
const int FRAME_X = 6;
const int FRAME_Y = 25;

int Scaled(int pixels, int dpi)
{
    // Adding 48, half of 96, rounds to the nearest pixel: 6 at 120 dpi gives 768 / 96 = 8.
    return (pixels * dpi + 48) / 96;
}

class ESTIMATE final : public TEXTMEASURE {
public:
    explicit ESTIMATE(int dpi) : dpi(dpi) {}
    int16_t TextWidth(const char* text, int16_t padded) override
    {
        // A letter marked in the text (scriptencoding.h) is one character.
        return PaddedUnits(FallbackTextWidth(Unmarked(text).c_str()), padded);
    }
    // How the text is drawn does not change the estimate.
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN) override { return TextWidth(text, 0); }
    int BaseUnitX() const override { return Scaled(6, dpi); }
    int BaseUnitY() const override { return Scaled(13, dpi); }
    const char* How() const override { return "text widths estimated at 4 units a character"; }

private:
    int dpi;
};

}  // namespace

std::unique_ptr<TEXTMEASURE> EstimatedTexts(int dpi)
{
    return std::make_unique<ESTIMATE>(dpi);
}

CHECKMETRICS::CHECKMETRICS(const CHECKSCREEN& screen)
    : dpi(screen.dpi), measure(TextMeasure(screen))
{
}

int16_t CHECKMETRICS::TextWidth(const char* text, int16_t padded)
{
    return measure->TextWidth(text, padded);
}

int16_t CHECKMETRICS::DrawnTextWidth(const char* text, TEXTDRAWN drawn)
{
    return measure->DrawnTextWidth(text, drawn);
}

int16_t CHECKMETRICS::MaxWidth()
{
    return ScreenWidthUnits(SCREEN_X);
}

int16_t CHECKMETRICS::MaxHeight()
{
    return ScreenHeightUnits(SCREEN_Y);
}

int CHECKMETRICS::RoomWidth() const
{
    // A base unit is 4 dialog units wide; multiplying first keeps the division from losing more
    // than the last fraction.
    return (SCREEN_X - Scaled(FRAME_X, dpi)) * 4 / measure->BaseUnitX();
}

int CHECKMETRICS::RoomHeight() const
{
    // Vertically a base unit is 8 dialog units; at 120 dpi the frame takes 3048 / 96 = 31 pixels.
    return (SCREEN_Y - Scaled(FRAME_Y, dpi)) * 8 / measure->BaseUnitY();
}
