// The program's entry: the paths of the script and the profile in the
// program's own directory, and the one dialog run over that profile.
#include <windows.h>

#include <new>

#include "tabform/main/modulepath.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/text/dynstr.h"
#include "win16/ctl3d.h"

namespace {

// The two files' names, of one length, each after a backslash.
const char INI_NAME[] = "\\TABFORM.INI";
const char SCRIPT_NAME[] = "\\TABFORM.DLG";

// The script and the profile in `directory`, and the dialog over them.
void RunTheDialog(HINSTANCE instance, const DYNSTR& directory)
{
    DYNSTR profilePath(directory);
    profilePath.Append(INI_NAME);
    DYNSTR scriptPath(directory);
    scriptPath.Append(SCRIPT_NAME);
    // A copy that failed for want of memory would leave a path in the root.
    const uint16_t length = static_cast<uint16_t>(directory.Length() + sizeof INI_NAME - 1);
    static_assert(sizeof INI_NAME == sizeof SCRIPT_NAME, "names of one length");
    if (profilePath.Length() != length || scriptPath.Length() != length)
        return;

    // The result of the run is not shown: the program ends quietly whatever
    // it was.
    INIPROFILE* profile = new (std::nothrow) INIPROFILE(profilePath.Chars(), nullptr);
    if (profile) {
        profile->RunDialog(nullptr, instance, scriptPath.Chars(), "TABFORM", nullptr);
        delete profile;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);

    // Without its whole directory the program touches no files at all.
    DYNSTR directory;
    const auto moduleFileName = [instance](char* buffer, int16_t room) {
        return static_cast<uint32_t>(
            ::GetModuleFileNameA(instance, buffer, static_cast<DWORD>(room)));
    };
    if (ProgramDirectory(directory, moduleFileName))
        RunTheDialog(instance, directory);

    Ctl3dUnregister(instance);
    return 0;
}
