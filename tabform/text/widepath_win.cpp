/*
 * Converts texts between the program's byte strings and the wide characters of Windows. WideText
 * and NarrowText do the work in two calls each, one to measure and one to fill; the other
 * functions choose the code page and flags and shape the result. The flags settle what malformed
 * input gives: an empty string under the strict ones, a substitute character otherwise.
 */
#include "tabform/text/widepath_win.h"

#include <windows.h>

#include <cstring>

#include "tabform/text/scriptencoding.h"

namespace {

// Below this length every wide file function takes a plain path.
const std::size_t PLAIN_PATH_LIMIT = MAX_PATH;

std::wstring WideText(const char* text, UINT codePage, DWORD flags)
{
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    if (length == 0)
        return std::wstring();
    const int wide = ::MultiByteToWideChar(codePage, flags, text, length, nullptr, 0);
    if (wide <= 0)
        return std::wstring();
    std::wstring widened(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(codePage, flags, text, length, &widened[0], wide);
    return widened;
}

std::string NarrowText(const wchar_t* text, int length, UINT codePage, DWORD flags)
{
    // Keeps out -1 as well, which the system call would take as "up to the terminator", counting
    // that terminator in the result.
    if (length <= 0)
        return std::string();
    const int bytes =
        ::WideCharToMultiByte(codePage, flags, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string narrowed(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(codePage, flags, text, length, &narrowed[0], bytes, nullptr, nullptr);
    return narrowed;
}

bool IsDrivePath(const std::wstring& path)
{
    // The backslash is required because C:name is relative to the drive's current folder.
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
}

bool IsSharePath(const std::wstring& path)
{
    return path.size() >= 3 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?'
           && path[2] != L'.';
}

}  // namespace

std::wstring WidePath(const char* utf8Path)
{
    // A path that is no valid UTF-8 would name another file: none at all.
    std::wstring path = WideText(utf8Path, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (path.size() < PLAIN_PATH_LIMIT)
        return path;
    if (IsDrivePath(path))
        return L"\\\\?\\" + path;
    // \\server\share\a becomes \\?\UNC\server\share\a.
    if (IsSharePath(path))
        return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

std::string Utf8Text(const wchar_t* text, int length)
{
    return NarrowText(text, length, CP_UTF8, WC_ERR_INVALID_CHARS);
}

std::string Narrowed(const wchar_t* text, int length, unsigned int codePage)
{
    return NarrowText(text, length, codePage, 0);
}

int CopyUtf8(const wchar_t* text, int length, char* buffer, int size)
{
    if (size <= 0)
        return 0;
    const std::string utf8 = Narrowed(text, length, CP_UTF8);
    std::size_t copied = utf8.size();
    const std::size_t room = static_cast<std::size_t>(size - 1);
    const bool cut = copied > room || length >= size - 1;
    if (copied > room) {
        copied = room;
        // Back to the first byte of the character that did not fit.
        while (copied > 0 && (static_cast<unsigned char>(utf8[copied]) & 0xC0) == 0x80)
            --copied;
    }
    std::memcpy(buffer, utf8.data(), copied);
    buffer[copied] = '\0';
    // Two euro signs (six bytes) with a size of 5 leave room for 4; backing up stores 3, yet 4 is
    // returned to signal the cut.
    return cut ? size - 1 : static_cast<int>(copied);
}

std::wstring ScriptWide(const char* text)
{
    const std::size_t size = text ? std::strlen(text) : 0;
    std::wstring wide;
    std::string run;  // bytes in the code page not yet widened
    for (std::size_t i = 0; i < size;) {
        const std::size_t marked = MarkedLetterAt(text + i, size - i);
        if (marked == 0) {
            run += text[i++];
            continue;
        }
        // The pending run goes first to keep the order. It is widened whole, since a double-byte
        // code page may need two adjacent bytes for one character.
        wide += Widened(run.c_str(), CP_ACP)
                + Widened(std::string(text + i + 1, marked - 1).c_str(), CP_UTF8);
        run.clear();
        i += marked;
    }
    // Whatever follows the last marked letter is still in the run.
    return wide + Widened(run.c_str(), CP_ACP);
}

std::wstring Widened(const char* text, unsigned int codePage)
{
    return WideText(text, codePage, 0);
}
