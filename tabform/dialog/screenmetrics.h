#ifndef TABFORM_DIALOG_SCREENMETRICS_H
#define TABFORM_DIALOG_SCREENMETRICS_H

#include <windows.h>

#include "tabform/dialog/dlgmetrics.h"

// The GDI and USER calls through which SCREENMETRICS measures; tests put
// their own in place to watch the calls or make them fail.
struct SCREENAPI {
    HFONT(WINAPI* createFont)(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD,
                              DWORD, DWORD, DWORD, LPCSTR);
    int(WINAPI* getObject)(HANDLE, int, LPVOID);
    HDC(WINAPI* getDC)(HWND);
    HGDIOBJ(WINAPI* selectObject)(HDC, HGDIOBJ);
    int(WINAPI* drawText)(HDC, LPCSTR, int, LPRECT, UINT);
    BOOL(WINAPI* deleteObject)(HGDIOBJ);
    int(WINAPI* releaseDC)(HWND, HDC);
    int(WINAPI* getSystemMetrics)(int);
    int(WINAPI* getDeviceCaps)(HDC, int);
    BOOL(WINAPI* getTextExtentPoint)(HDC, LPCSTR, int, LPSIZE);
};

// The metrics of the screen: texts measured in the bold dialog font on the
// screen's device context, the limits from the screen's size.  A text is
// never given less than it takes in the font the dialog really shows it
// in: the bold font is asked for by name with a requested average width,
// and the platform's font mapper may serve a narrower font for it than
// for the dialog's own.  Holds no state between calls: every TextWidth
// makes and frees its own fonts.
class SCREENMETRICS final : public STDMETRICS {
public:
    explicit SCREENMETRICS(const SCREENAPI& api = SystemApi());

    int16_t TextWidth(const char* text, int16_t padded) override;
    int16_t MaxWidth() override;
    int16_t MaxHeight() override;

    static const SCREENAPI& SystemApi();

private:
    HFONT CreateMeasuringFont();
    // The pixel width of `text` in `font` on the screen, or -1 when the
    // screen cannot be measured on.
    int MeasurePixels(HFONT font, const char* text);
    // The width that `text` takes in the dialog's labels and buttons, in
    // the dialog units of the running dialog; 0 when it cannot be measured.
    int16_t ShownWidth(const char* text);
    HFONT CreateShownFont(HDC screen);

    SCREENAPI api;
};

#endif
