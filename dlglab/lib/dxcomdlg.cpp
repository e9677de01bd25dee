// get_file_name_dlg and get_rgb_color.
#include "dlglab/dxcomdlg.h"

#include <commdlg.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The longest path the system's file functions take, with its terminator:
// File Open never has to refuse a path for want of room in its own buffer.
const DWORD longest_path = UNICODE_STRING_MAX_CHARS + 1;

// The File Open dialog runs with wide characters so that the chosen path
// arrives as the user chose it, letters outside the ANSI code page
// included, instead of with "?" or a look-alike letter in their place.
std::wstring widened(const char* text)
{
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(size > 0 ? size : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], size);
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

// `path` in the ANSI code page; false when a letter has no place in it,
// found by converting back: a replaced or best-fit letter comes back as
// another one.
bool narrowed(const std::wstring& path, std::string& ansi)
{
    const int size =
        ::WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    ansi.assign(size > 0 ? size : 1, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, &ansi[0], size, nullptr, nullptr);
    ansi.resize(std::strlen(ansi.c_str()));
    return widened(ansi.c_str()) == path;
}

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
void refuse(HWND owner, const wchar_t* caption, const std::wstring& path,
            const std::wstring& reason)
{
    const std::wstring text =
        L"The path\n\n" + path + L"\n\n" + reason + L" The value is left as it was.";
    ::MessageBoxW(owner, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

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
    if (!::GetOpenFileNameW(&dialog))
        return 0;

    const std::wstring path = file.data();
    std::string chosen;
    if (!narrowed(path, chosen)) {
        refuse(owner, caption, path,
               L"has letters that this value cannot hold: they are outside its character set, "
               L"code page "
                   + std::to_wstring(::GetACP()) + L".");
        return 0;
    }
    if (chosen.size() > static_cast<size_t>(size - 1)) {
        refuse(owner, caption, path,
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
