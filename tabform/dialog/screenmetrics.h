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
};

// The metrics of the screen: texts measured in the bold dialog font on the
// screen's device context, the limits from the screen's size.  Holds no
// state between calls: every TextWidth makes and frees its own font.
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

    SCREENAPI api;
};

#endif
