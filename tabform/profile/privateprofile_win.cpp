#include "tabform/profile/privateprofile.h"

#include <windows.h>

PRIVATEPROFILE::~PRIVATEPROFILE() = default;

int16_t PRIVATEPROFILE::GetString(const char* section, const char* key, const char* defaultText,
                                  char* buffer, int16_t size, const char* path)
{
    if (size <= 0)
        return 0;
    // The result is below `size`, so it fits the 16-bit count.
    return static_cast<int16_t>(::GetPrivateProfileStringA(section, key, defaultText, buffer,
                                                           static_cast<DWORD>(size), path));
}

int16_t PRIVATEPROFILE::GetInt(const char* section, const char* key, int16_t defaultValue,
                               const char* path)
{
    UINT value = ::GetPrivateProfileIntA(section, key, defaultValue, path);
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

int16_t PRIVATEPROFILE::WriteString(const char* section, const char* key, const char* text,
                                    const char* path)
{
    // Wine's writer rewrites the whole file and reports success when the
    // disk filled up half way; only the last error tells.  A BOOL may be
    // any nonzero value, which a 16-bit cut could turn into 0.
    ::SetLastError(ERROR_SUCCESS);
    const BOOL stored = ::WritePrivateProfileStringA(section, key, text, path);
    const DWORD error = ::GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return 0;
    return stored ? 1 : 0;
}

void PRIVATEPROFILE::Release(const char* path)
{
    // Three nulls: write out and drop the copy the functions keep.  Its
    // result says nothing (Wine gives FALSE when all went well).
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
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
