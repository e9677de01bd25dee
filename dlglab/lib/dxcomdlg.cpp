// get_file_name_dlg and get_rgb_color.
#include "dlglab/dxcomdlg.h"

#include <commdlg.h>

#include <cstring>
#include <string>
#include <vector>

#include "dlglab/lib/dxansi_win.h"

namespace {

// The longest path the system's file functions take, with its terminator:
// File Open never has to refuse a path for want of room in its own buffer.
const DWORD longest_path = UNICODE_STRING_MAX_CHARS + 1;

// File Open makes each folder the user browses into the process's current
// folder, under Wine even when the user then cancels, and OFN_NOCHANGEDIR
// does not stop that for File Open on Windows.  The caller's folder is put
// back however the dialog ends, so that its relative paths keep their
// meaning.
class kept_folder {
public:
    kept_folder() : folder(::GetCurrentDirectoryW(0, nullptr), L'\0')
    {
        folder.resize(::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), &folder[0]));
    }
    ~kept_folder()
    {
        if (!folder.empty())
            ::SetCurrentDirectoryW(folder.c_str());
    }
    kept_folder(const kept_folder&) = delete;
    kept_folder& operator=(const kept_folder&) = delete;

private:
    std::wstring folder;
};

// "DAT" of "*.DAT": the three characters after the first two of a
// pattern of at least five; empty for a shorter pattern.
std::wstring default_extension(const char* pattern)
{
    if (std::strlen(pattern) < 5)
        return std::wstring();
    char extension[4] = {};
    std::memcpy(extension, pattern + 2, 3);
    return widened(extension);
}

// Tells the user why the chosen path is not stored.
void refuse_path(HWND owner, const wchar_t* caption, const std::wstring& path,
                 const std::wstring& reason)
{
    refuse(owner, caption, L"path", path, reason, L"The value is left as it was.");
}

}  // namespace

// The File Open dialog runs with wide characters so that the chosen path
// arrives as the user chose it, letters outside the ANSI code page
// included, instead of with "?" or a look-alike letter in their place.
int get_file_name_dlg(HWND owner, const char* pattern, const char* title, char* destination,
                      int size)
{
    if (size < 1)
        return 0;
    // The filter is the pattern as its only string, zero characters behind
    // it; the file name field starts with the pattern.
    const std::wstring wide_pattern = widened(pattern);
    const std::wstring filter = wide_pattern + L'\0';
    std::vector<wchar_t> file(longest_path, L'\0');
    wide_pattern.copy(file.data(), longest_path - 1);
    const std::wstring extension = default_extension(pattern);
    const std::wstring wide_title = widened(title);
    const wchar_t* caption = wide_title.empty() ? nullptr : wide_title.c_str();

    OPENFILENAMEW dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = longest_path;
    dialog.lpstrInitialDir = nullptr;
    dialog.lpstrTitle = caption;
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = 0;
    {
        const kept_folder caller_folder;
        if (!::GetOpenFileNameW(&dialog))
            return 0;
    }

    const std::wstring path = file.data();
    std::string chosen;
    if (!narrowed(path, chosen)) {
        refuse_path(owner, caption, path, outside_code_page());
        return 0;
    }
    if (chosen.size() > static_cast<size_t>(size - 1)) {
        refuse_path(owner, caption, path,
                    L"is " + std::to_wstring(chosen.size())
                        + L" characters long; this value holds a path of at most "
                        + std::to_wstring(size - 1) + L" characters.");
        return 0;
    }
    std::memcpy(destination, chosen.c_str(), chosen.size() + 1);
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
