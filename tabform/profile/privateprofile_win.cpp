#include "tabform/profile/privateprofile.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "tabform/profile/inireading.h"
#include "tabform/text/widepath_win.h"

// The wide-character functions take the path whole, whatever its letters
// and length (WidePath); sections and keys are texts of the ANSI code page,
// as the ANSI functions would convert them, values UTF-8.

namespace {

// A null text stays null: the functions give it a meaning of its own.
const wchar_t* OrNull(const char* text, const std::wstring& wide)
{
    return text ? wide.c_str() : nullptr;
}

}  // namespace

PRIVATEPROFILE::~PRIVATEPROFILE() = default;

int16_t PRIVATEPROFILE::GetString(const char* section, const char* key, const char* defaultText,
                                  char* buffer, int16_t size, const char* path)
{
    if (size <= 0)
        return 0;
    const std::wstring wideSection = Widened(section, CP_ACP), wideKey = Widened(key, CP_ACP),
                       wideDefault = Widened(defaultText, CP_UTF8), widePath = WidePath(path);
    // As many characters as the buffer has bytes (each takes one at least),
    // and one to spare: Wine drops a quoted value's last character when the
    // value and its closing quote just fill the buffer, which then looks
    // like a whole value one character shorter.  With the spare one a value
    // that fills the buffer always comes out as cut.
    const DWORD room = static_cast<DWORD>(size) + 1;
    std::wstring wide(room, L'\0');
    const DWORD count =
        ::GetPrivateProfileStringW(OrNull(section, wideSection), OrNull(key, wideKey),
                                   wideDefault.c_str(), &wide[0], room, widePath.c_str());
    return CopyProfileText(reinterpret_cast<const char16_t*>(wide.c_str()), count, buffer, size);
}

int16_t CopyProfileText(const char16_t* text, std::size_t count, char* buffer, int16_t size)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");
    if (size <= 0)
        return 0;
    const std::size_t length = std::min(count, static_cast<std::size_t>(size));
    return static_cast<int16_t>(
        CopyUtf8(reinterpret_cast<const wchar_t*>(text), static_cast<int>(length), buffer, size));
}

INIREADING ProfileReadingOf(const std::string& bytes)
{
    switch (IniEncodingOf(bytes)) {
    case INIENCODING::UTF16LE:
        return INIREADING(IniUtf16Text(bytes));
    case INIENCODING::ANSI: {
        // The whole file at once, NULs included, as the functions convert it.
        const int length = static_cast<int>(bytes.size());
        std::u16string text(
            static_cast<std::size_t>(
                std::max(0, ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0))),
            u'\0');
        if (!text.empty())
            ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length,
                                  reinterpret_cast<wchar_t*>(&text[0]),
                                  static_cast<int>(text.size()));
        return INIREADING(text);
    }
    default:
        return INIREADING();
    }
}

int16_t PRIVATEPROFILE::GetInt(const char* section, const char* key, int16_t defaultValue,
                               const char* path)
{
    const std::wstring wideSection = Widened(section, CP_ACP), wideKey = Widened(key, CP_ACP);
    UINT value = ::GetPrivateProfileIntW(OrNull(section, wideSection), OrNull(key, wideKey),
                                         defaultValue, WidePath(path).c_str());
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

int16_t PRIVATEPROFILE::WriteString(const char* section, const char* key, const char* text,
                                    const char* path)
{
    const std::wstring wideSection = Widened(section, CP_ACP), wideKey = Widened(key, CP_ACP),
                       wideText = Widened(text, CP_UTF8);
    // Wine's writer rewrites the whole file and reports success when the
    // disk filled up half way; only the last error tells.  A BOOL may be
    // any nonzero value, which a 16-bit cut could turn into 0.
    ::SetLastError(ERROR_SUCCESS);
    const BOOL stored =
        ::WritePrivateProfileStringW(OrNull(section, wideSection), OrNull(key, wideKey),
                                     OrNull(text, wideText), WidePath(path).c_str());
    const DWORD error = ::GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return 0;
    return stored ? 1 : 0;
}

void PRIVATEPROFILE::Release(const char* path)
{
    // Three nulls: write out and drop the copy the functions keep.  Its
    // result says nothing (Wine gives FALSE when all went well).
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, WidePath(path).c_str());
}

namespace {

PRIVATEPROFILE systemCalls;
PRIVATEPROFILE* installedCalls = &systemCalls;

}  // namespace

PRIVATEPROFILE& PrivateProfile()
{
    return *installedCalls;
}

PRIVATEPROFILE* InstallPrivateProfile(PRIVATEPROFILE* calls)
{
    PRIVATEPROFILE* previous = installedCalls;
    installedCalls = calls ? calls : &systemCalls;
    return previous;
}
