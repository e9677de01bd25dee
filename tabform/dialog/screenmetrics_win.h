#ifndef TABFORM_DIALOG_SCREENMETRICS_WIN_H
#define TABFORM_DIALOG_SCREENMETRICS_WIN_H

#include <windows.h>

#include "tabform/layout/dlgmetrics.h"

// The metrics of the screen: texts measured in the bold dialog font on the
// screen's device context, the limits from the screen's size.  A text is
// never given less than it takes in the font the dialog really shows it
// in: the bold font is asked for by name with a requested average width,
// and the platform's font mapper may serve a narrower font for it than
// for the dialog's own.  Outside a loading every TextWidth makes and frees
// its own fonts and takes the screen for itself; within one, the fonts
// and the screen are made, and the screen's size asked for, once at its
// beginning, and freed at its end.
class SCREENMETRICS final : public STDMETRICS {
public:
    // `dpi`: the dots per inch that the shown font is made for; 0, the
    // screen's own (a script checker asks about other screens).
    explicit SCREENMETRICS(int dpi = 0) : dpi(dpi) {}
    ~SCREENMETRICS();
    SCREENMETRICS(const SCREENMETRICS&) = delete;
    SCREENMETRICS& operator=(const SCREENMETRICS&) = delete;

    int16_t TextWidth(const char* text, int16_t padded) override;
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) override;
    int16_t MaxWidth() override;
    int16_t MaxHeight() override;
    void BeginLoading() override;
    void EndLoading() override;

private:
    // What texts are measured with; a null handle is one that could not be
    // had.  `boldWidth` is the average width that the bold font's
    // description gives; `shownBaseUnit` the shown font's horizontal base
    // unit, 0 until a text has been measured in it.
    struct MEASURING {
        HDC screen = nullptr;
        HFONT bold = nullptr;
        LONG boldWidth = 0;
        HFONT shown = nullptr;
        int shownBaseUnit = 0;
        // Like `shown`, for texts holding letters beyond the code page
        // (lettersfont_win.h); made for the first such text.
        HFONT letters = nullptr;
    };

    void Open(MEASURING& means);
    void Close(MEASURING& means);
    // `drawing`: the DrawText flags that draw the text as its control does.
    int16_t MeasureText(const char* text, int16_t padded, UINT drawing);
    int16_t Measure(MEASURING& means, const char* text, int16_t padded, UINT drawing);
    HFONT CreateMeasuringFont();
    HFONT CreateShownFont(HDC screen);
    // The pixel width of `text` in `font` on the screen.
    int MeasurePixels(HDC screen, HFONT font, const char* text, UINT drawing);
    // The width that `text` takes in the dialog's controls, in the dialog
    // units of the running dialog; 0 when it cannot be measured.
    int16_t ShownWidth(MEASURING& means, const char* text, UINT drawing);

    int dpi;
    MEASURING loading;
    SIZE loadingScreen = {0, 0};  // in pixels, asked for when the loading began
    int loadingDepth = 0;
};

#endif
