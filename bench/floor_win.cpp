// The floors of the start-up figures: a program that does nothing but open
// one modal dialog from an in-memory template and end when it is cancelled.
// Without an argument the template is an empty dialog with the style and
// font of TABFORM's (the platform's floor); with the name of a file it is
// the Win32 template stored there, TABFORM's own template of a script (the
// template floor: what the dialog manager alone costs for that dialog).
//
//   bench_floor [TEMPLATE_FILE]
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A Win32 DLGTEMPLATE with no controls, the style and font of TABFORM's
// dialog, and the menu, class and caption strings empty.
struct EMPTYDIALOG {
    DLGTEMPLATE header;
    WORD menu, windowClass, caption;
    WORD pointSize;
    WCHAR face[14];
};

std::vector<unsigned char> EmptyTemplate()
{
    EMPTYDIALOG dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.header.cx = 200;
    dialog.header.cy = 100;
    dialog.pointSize = 8;
    std::memcpy(dialog.face, L"MS Sans Serif", sizeof L"MS Sans Serif");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&dialog);
    return std::vector<unsigned char>(bytes, bytes + sizeof dialog);
}

std::vector<unsigned char> StoredTemplate(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file),
                                      std::istreambuf_iterator<char>());
}

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    // The heap block of the vector is DWORD-aligned, as the dialog manager
    // wants its template.
    const std::vector<unsigned char> dialog =
        *commandLine ? StoredTemplate(commandLine) : EmptyTemplate();
    if (dialog.empty())
        return 1;
    ::DialogBoxIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATEA>(dialog.data()), nullptr,
                              FloorProc, 0);
    return 0;
}
