#ifndef TOOLS_TABCHECK_CHECKMETRICS_H
#define TOOLS_TABCHECK_CHECKMETRICS_H

#include <cstdint>
#include <memory>

#include "tabform/layout/dlgmetrics.h"

// The screen that a dialog is checked against, in pixels.
const int SCREEN_X = 1024;
const int SCREEN_Y = 768;

// What the checker asks about: the screen's dots per inch, and whether
// the texts are measured with the platform's fonts where it can (the
// Win32 build) or estimated at 4 units a character (natively always).
struct CHECKSCREEN {
    int dpi = 96;
    bool measureTexts = false;
};

// What measures the texts of a loading, and the dialog font's base units
// on the checked screen, in pixels.
class TEXTMEASURE {
public:
    virtual ~TEXTMEASURE() = default;
    virtual int16_t TextWidth(const char* text, int16_t padded) = 0;
    virtual int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) = 0;
    virtual void BeginLoading() {}
    virtual void EndLoading() {}
    virtual int BaseUnitX() const = 0;
    virtual int BaseUnitY() const = 0;
    // How, as the report says it.
    virtual const char* How() const = 0;
};

// The estimate: every character 4 units wide, the base units those of
// 8-point "MS Sans Serif" at 96 dpi (6 x 13 pixels) scaled to `dpi`.
std::unique_ptr<TEXTMEASURE> EstimatedTexts(int dpi);

// The platform's measuring at `screen.dpi` when asked and there is one;
// the estimate otherwise.
std::unique_ptr<TEXTMEASURE> TextMeasure(const CHECKSCREEN& screen);

// The metrics of a loading on the checked screen, and the room that the
// screen has for a dialog.  Widths decide no id or page, only the sizes of
// the pages.  The room: the screen less the dialog's frame and caption
// (6 x 25 pixels at 96 dpi, scaled), in dialog units.  The screen's extent
// is the one TABFORM takes from a screen of that size.

class CHECKMETRICS final : public STDMETRICS {
public:
    explicit CHECKMETRICS(const CHECKSCREEN& screen);

    int16_t TextWidth(const char* text, int16_t padded) override;
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) override;
    int16_t MaxWidth() override;
    int16_t MaxHeight() override;
    void BeginLoading() override { measure->BeginLoading(); }
    void EndLoading() override { measure->EndLoading(); }

    int RoomWidth() const;
    int RoomHeight() const;
    int Dpi() const { return dpi; }
    const char* How() const { return measure->How(); }

private:
    int dpi;
    std::unique_ptr<TEXTMEASURE> measure;
};

#endif
