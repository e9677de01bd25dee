// Converting the user's wide texts to the ANSI code page, and refusing
// those it cannot hold.
#include "dlglab/lib/dxansi_win.h"

#include <cstring>

std::wstring widened(const char* text)
{
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(size > 0 ? size : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], size);
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

bool narrowed(const std::wstring& text, std::string& ansi)
{
    const int size =
        ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    ansi.assign(size > 0 ? size : 1, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &ansi[0], size, nullptr, nullptr);
    ansi.resize(std::strlen(ansi.c_str()));
    // Converted back, a letter replaced by "?" or by a look-alike (the
    // best fit of "Ł" is "L") comes back as another one.
    return widened(ansi.c_str()) == text;
}

std::wstring outside_code_page()
{
    return L"has letters that this value cannot hold: they are outside its character set, "
           L"code page "
           + std::to_wstring(::GetACP()) + L".";
}

void refuse(HWND owner, const wchar_t* caption, const wchar_t* kind, const std::wstring& value,
            const std::wstring& reason, const wchar_t* outcome)
{
    const std::wstring text =
        std::wstring(L"The ") + kind + L"\n\n" + value + L"\n\n" + reason + L" " + outcome;
    ::MessageBoxW(owner, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}
