// The program's entry: the paths of the script and the profile in the
// program's own directory, and the one dialog run over that profile.  A
// dialog that cannot be shown is told to the user, and the exit code is
// RunDialog's result then: 0 after OK and after Cancel, 2 to 5 when
// nothing could be shown.
#include <windows.h>

#include <cstring>
#include <new>
#include <string>

#include "tabform/main/modulepath.h"
#include "tabform/main/notshown_win.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/widepath_win.h"
#include "win16/ctl3d.h"

namespace {

// The two files' names, of one length, each after a backslash.
const char INI_NAME[] = "\\TABFORM.INI";
const char SCRIPT_NAME[] = "\\TABFORM.DLG";
const char DIALOG_NAME[] = "TABFORM";

// RunDialog's results: the dialog closed, or nothing shown for want of
// memory, or with no script to show (also when the program's own path
// cannot be had).
const int16_t CANCELLED = 1;
const int16_t NO_MEMORY = 2;
const int16_t NOT_FOUND = 4;

// The script and the profile in `directory`, and the dialog over them;
// RunDialog's result.
int16_t RunTheDialog(HINSTANCE instance, const DYNSTR& directory, DYNSTR& scriptPath)
{
    DYNSTR profilePath(directory);
    profilePath.Append(INI_NAME);
    scriptPath.Assign(directory);
    scriptPath.Append(SCRIPT_NAME);
    // A copy that failed for want of memory would leave a path in the root.
    const uint16_t length = static_cast<uint16_t>(directory.Length() + sizeof INI_NAME - 1);
    static_assert(sizeof INI_NAME == sizeof SCRIPT_NAME, "names of one length");
    if (profilePath.Length() != length || scriptPath.Length() != length)
        return NO_MEMORY;

    INIPROFILE* profile = new (std::nothrow) INIPROFILE(profilePath.Chars(), nullptr);
    if (!profile)
        return NO_MEMORY;
    const int16_t result =
        profile->RunDialog(nullptr, instance, scriptPath.Chars(), DIALOG_NAME, nullptr);
    delete profile;
    return result;
}

// The program file's path as ProgramDirectory reads it, in UTF-8 from the
// wide-character call, so that a folder named with letters outside the
// ANSI code page is kept: the count, or `room` itself when the path, or
// its UTF-8, does not fit in `room` (so the room grows), 0 on failure.
uint32_t ModuleFileName(HINSTANCE instance, char* buffer, int16_t room)
{
    std::wstring wide(static_cast<std::size_t>(room), L'\0');
    const DWORD length = ::GetModuleFileNameW(instance, &wide[0], static_cast<DWORD>(room));
    if (length == 0 || length >= static_cast<DWORD>(room))
        return length;
    const std::string utf8 = Utf8Text(wide.c_str(), static_cast<int>(length));
    if (utf8.empty())
        return 0;
    if (utf8.size() >= static_cast<std::size_t>(room))
        return static_cast<uint32_t>(room);
    std::memcpy(buffer, utf8.c_str(), utf8.size() + 1);
    return static_cast<uint32_t>(utf8.size());
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);

    // Without its whole directory the program touches no files at all.
    DYNSTR directory, scriptPath;
    const bool placed = ProgramDirectory(directory, [instance](char* buffer, int16_t room) {
        return ModuleFileName(instance, buffer, room);
    });
    const int16_t result = placed ? RunTheDialog(instance, directory, scriptPath) : NOT_FOUND;
    if (result > CANCELLED)
        TellNotShown(placed ? scriptPath.Chars() : nullptr, DIALOG_NAME, result);

    Ctl3dUnregister(instance);
    return result > CANCELLED ? result : 0;
}
