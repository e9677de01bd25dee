#include "tabform/profile/privateprofile.h"

#include <windows.h>

#include <string>

#include "tabform/text/asciichar.h"

namespace {

// The private-profile functions rewrite the whole file on every write.
// Copies of the program started from one directory share one file, and
// while one copy rewrites it another may read it half written (Wine) and
// then write back only the keys it saw.  Each call therefore holds a mutex
// named after the file, so calls on one file from several processes come
// one after the other.  A lock that cannot be made or had within the time
// is done without.
class FILELOCK {
public:
    explicit FILELOCK(const char* path) : mutex(::CreateMutexA(nullptr, FALSE, Name(path).c_str()))
    {
        if (mutex && ::WaitForSingleObject(mutex, 10000) == WAIT_TIMEOUT) {
            ::CloseHandle(mutex);
            mutex = nullptr;
        }
    }
    ~FILELOCK()
    {
        if (mutex) {
            ::ReleaseMutex(mutex);
            ::CloseHandle(mutex);
        }
    }
    FILELOCK(const FILELOCK&) = delete;
    FILELOCK& operator=(const FILELOCK&) = delete;

private:
    // Object names may not hold a backslash; file names ignore case.
    static std::string Name(const char* path)
    {
        std::string name = std::string("TABFORM profile ") + path;
        for (char& c : name)
            c = c == '\\' ? '/' : UpperChar(c);
        return name;
    }

    HANDLE mutex;
};

}  // namespace

PRIVATEPROFILE::~PRIVATEPROFILE() = default;

int16_t PRIVATEPROFILE::GetString(const char* section, const char* key, const char* defaultText,
                                  char* buffer, int16_t size, const char* path)
{
    if (size <= 0)
        return 0;
    FILELOCK lock(path);
    // The result is below `size`, so it fits the 16-bit count.
    return static_cast<int16_t>(::GetPrivateProfileStringA(section, key, defaultText, buffer,
                                                           static_cast<DWORD>(size), path));
}

int16_t PRIVATEPROFILE::GetInt(const char* section, const char* key, int16_t defaultValue,
                               const char* path)
{
    FILELOCK lock(path);
    UINT value = ::GetPrivateProfileIntA(section, key, defaultValue, path);
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

int16_t PRIVATEPROFILE::WriteString(const char* section, const char* key, const char* text,
                                    const char* path)
{
    FILELOCK lock(path);
    // A BOOL may be any nonzero value; a 16-bit cut could turn it into 0.
    return ::WritePrivateProfileStringA(section, key, text, path) ? 1 : 0;
}

namespace {

PRIVATEPROFILE systemCalls;
PRIVATEPROFILE* installedCalls = &systemCalls;

}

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
