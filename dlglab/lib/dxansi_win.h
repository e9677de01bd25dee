// The library's values are texts of the ANSI code page: what the user
// gives in wide characters is taken only when the code page holds every
// letter of it, and is otherwise refused with one form of message.
#ifndef DLGLAB_LIB_DXANSI_WIN_H
#define DLGLAB_LIB_DXANSI_WIN_H

#include <windows.h>

#include <string>

// `text`, a text of the ANSI code page, in wide characters.
std::wstring widened(const char* text);

// `text` in the ANSI code page into `ansi`; false when a letter has no
// place in it.
bool narrowed(const std::wstring& text, std::string& ansi);

// The reason for a text with letters that the code page cannot hold.
std::wstring outside_code_page();

// Tells the user, owned by `owner`, why `value` is not taken:
// "The <kind>\n\n<value>\n\n<reason> <outcome>".
void refuse(HWND owner, const wchar_t* caption, const wchar_t* kind, const std::wstring& value,
            const std::wstring& reason, const wchar_t* outcome);

#endif
