// The program's entry: the command line read, then the paths of the script
// and the profile (those named on it, or the two in the program's own
// directory) and the one dialog run over that profile.  A dialog that
// cannot be shown is told to the user, and so is a command line that is
// not understood.  Exit code: RunDialog's result with a script named (0
// OK, 1 Cancel); without one 0 after OK and after Cancel, as TABFORM has
// always ended; 2 to 5 when nothing could be shown, 6 for a command line
// not understood.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "tabform/main/commandline.h"
#include "tabform/main/modulepath.h"
#include "tabform/main/notshown_win.h"
#include "tabform/main/usage_win.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/text/asciichar.h"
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
// cannot be had); and the program's own code for a command line that is
// not understood.
const int16_t CANCELLED = 1;
const int16_t NO_MEMORY = 2;
const int16_t NOT_FOUND = 4;
const int NOT_UNDERSTOOD = 6;

// The dialog of `scriptPath` over the profile `profilePath`; RunDialog's
// result.
int16_t RunTheDialog(HINSTANCE instance, const DYNSTR& scriptPath, const DYNSTR& profilePath)
{
    INIPROFILE* profile = new (std::nothrow) INIPROFILE(profilePath.Chars(), nullptr);
    if (!profile)
        return NO_MEMORY;
    const int16_t result =
        profile->RunDialog(nullptr, instance, scriptPath.Chars(), DIALOG_NAME, nullptr);
    delete profile;
    return result;
}

// The script and the profile in `directory`, and the dialog over them;
// RunDialog's result.
int16_t RunBeside(HINSTANCE instance, const DYNSTR& directory, DYNSTR& scriptPath)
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
    return RunTheDialog(instance, scriptPath, profilePath);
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

// No argument: the script and the INI beside the program.
int RunBesideProgram(HINSTANCE instance)
{
    // Without its whole directory the program touches no files at all.
    DYNSTR directory, scriptPath;
    const bool placed = ProgramDirectory(directory, [instance](char* buffer, int16_t room) {
        return ModuleFileName(instance, buffer, room);
    });
    const int16_t result = placed ? RunBeside(instance, directory, scriptPath) : NOT_FOUND;
    if (result > CANCELLED)
        TellNotShown(placed ? scriptPath.Chars() : nullptr, nullptr, DIALOG_NAME, result);
    return result > CANCELLED ? result : 0;
}

// `path` (UTF-8) made whole against the current folder, as the system
// would resolve it when opening it; empty when it cannot be.  The profile
// functions look for a bare file name in the Windows folder instead, and
// the profile's saves work beside the file, so both files go by their
// whole paths.
std::string FullPath(const std::string& path)
{
    const std::wstring wide = Widened(path.c_str(), CP_UTF8);
    const DWORD room = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (room == 0)
        return std::string();
    std::wstring full(room, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), room, &full[0], nullptr);
    if (length == 0 || length >= room)
        return std::string();
    return Utf8Text(full.c_str(), static_cast<int>(length));
}

bool SamePath(const std::string& one, const std::string& other)
{
    if (one.size() != other.size())
        return false;
    for (std::size_t i = 0; i < one.size(); ++i)
        if (UpperChar(one[i]) != UpperChar(other[i]))
            return false;
    return true;
}

// The script and the INI of the command line, each read by its whole path
// and named in a message as it was given.
int RunNamedScript(HINSTANCE instance, const COMMAND& command)
{
    const std::string script = FullPath(command.script), ini = FullPath(command.ini);
    if (script.empty() || ini.empty()) {
        TellUsage(("The system makes no whole path of "
                   + (script.empty() ? command.script : command.ini) + ".")
                      .c_str());
        return NOT_UNDERSTOOD;
    }
    if (SamePath(script, ini)) {
        TellUsage(("The script and the INI would be one file, " + script
                   + ": saving the values would overwrite the script.")
                      .c_str());
        return NOT_UNDERSTOOD;
    }
    const DYNSTR scriptPath(script.c_str()), profilePath(ini.c_str());
    const int16_t result =
        scriptPath.Length() != script.size() || profilePath.Length() != ini.size()
            ? NO_MEMORY
            : RunTheDialog(instance, scriptPath, profilePath);
    if (result > CANCELLED)
        TellNotShown(script.c_str(), command.script.c_str(), DIALOG_NAME, result);
    return result;
}

// The command line as the system gives it, in UTF-8: the arguments
// whatever their letters.
COMMAND TheCommand()
{
    const wchar_t* line = ::GetCommandLineW();
    const std::string utf8 = Utf8Text(line, static_cast<int>(std::wcslen(line)));
    if (utf8.empty() && *line) {
        COMMAND command;
        command.kind = COMMAND_NOT_UNDERSTOOD;
        command.problem = "The command line holds a character that is none (a lone surrogate).";
        return command;
    }
    return ReadCommand(SplitCommandLine(utf8));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);

    const COMMAND command = TheCommand();
    int code = 0;
    switch (command.kind) {
    case COMMAND_BESIDE:
        code = RunBesideProgram(instance);
        break;
    case COMMAND_SCRIPT:
        code = RunNamedScript(instance, command);
        break;
    case COMMAND_HELP:
        TellUsage(nullptr);
        break;
    case COMMAND_NOT_UNDERSTOOD:
        TellUsage(command.problem.c_str());
        code = NOT_UNDERSTOOD;
        break;
    }

    Ctl3dUnregister(instance);
    return code;
}
