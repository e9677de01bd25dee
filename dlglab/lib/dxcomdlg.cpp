// get_file_name_dlg and get_rgb_color.
#include "dlglab/dxcomdlg.h"

#include <commdlg.h>

#include <cstring>

namespace {

// The File Open dialog's buffers keep their contents from call to call.
char filter_buffer[256];
char file_buffer[256];
char file_title_buffer[256];
char title_buffer[256];
char default_extension[4];

// Copies text into one of the 256-character buffers, cut to fit.
void copy_to_buffer(char (&buffer)[256], const char* text)
{
    std::strncpy(buffer, text, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
}

// "DAT" of "*.DAT": the three characters after the first two of a
// pattern of at least five; empty for a shorter pattern.
void set_default_extension(const char* pattern)
{
    default_extension[0] = '\0';
    if (std::strlen(pattern) >= 5) {
        std::memcpy(default_extension, pattern + 2, 3);
        default_extension[3] = '\0';
    }
}

}  // namespace

int get_file_name_dlg(HWND owner, const char* pattern, const char* title, char* destination,
                      int size)
{
    if (size < 1)
        return 0;
    // The filter is the pattern as its only string: a zero character ends
    // it and the buffer's unused rest ends the list.
    copy_to_buffer(filter_buffer, pattern);
    copy_to_buffer(file_buffer, pattern);
    set_default_extension(pattern);

    OPENFILENAMEA dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter_buffer;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file_buffer;
    dialog.nMaxFile = sizeof file_buffer;
    dialog.lpstrFileTitle = file_title_buffer;
    dialog.nMaxFileTitle = sizeof file_title_buffer;
    dialog.lpstrInitialDir = nullptr;
    if (title[0] != '\0') {
        copy_to_buffer(title_buffer, title);
        dialog.lpstrTitle = title_buffer;
    }
    dialog.lpstrDefExt = default_extension;
    dialog.Flags = 0;

    if (!::GetOpenFileNameA(&dialog))
        return 0;
    std::strncpy(destination, file_buffer, size - 1);
    destination[size - 1] = '\0';
    return 1;
}

int get_rgb_color(HWND owner, COLORREF* color)
{
    COLORREF custom_colors[16];
    for (COLORREF& custom : custom_colors)
        custom = RGB(255, 255, 255);

    CHOOSECOLORA dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.rgbResult = *color;
    dialog.lpCustColors = custom_colors;
    dialog.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;

    const BOOL chosen = ::ChooseColorA(&dialog);
    if (chosen)
        *color = dialog.rgbResult;
    return chosen;
}
