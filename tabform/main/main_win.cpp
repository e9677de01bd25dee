// The program's entry: the paths of the script and the profile in the
// program's own directory, and the one dialog run over that profile.
#include <windows.h>

#include <new>

#include "tabform/main/modulepath.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/readgrowing.h"
#include "win16/ctl3d.h"

namespace {

const int16_t MODULE_PATH_ROOM = 300;
// The two files' names, of one length, each after a backslash.
const char INI_NAME[] = "\\TABFORM.INI";
const char SCRIPT_NAME[] = "\\TABFORM.DLG";

// The program file's directory, from the whole path the system gives for
// it: the room starts at 300 characters and doubles while the path does not
// fit, up to the largest 16-bit size (a cut path fills the whole room, so
// ReadGrowing's test does not apply).  A cut path would name a folder above
// the program's, so false when the whole path cannot be had.
bool ProgramDirectory(HINSTANCE instance, DYNSTR& directory)
{
    for (int16_t room = MODULE_PATH_ROOM;; room = DoubledReadSize(room)) {
        DYNSTR path(room);
        // Only a block that holds the whole room is handed to the system.
        if (path.Capacity() < static_cast<uint16_t>(room))
            return false;
        const DWORD length = ::GetModuleFileNameA(instance, path.Chars(), static_cast<DWORD>(room));
        if (length == 0)
            return false;
        if (length < static_cast<DWORD>(room)) {
            CutToDirectory(path);
            directory.Assign(path);
            return directory.Length() == path.Length();
        }
        if (room == INT16_MAX)
            return false;
    }
}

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
    if (ProgramDirectory(instance, directory))
        RunTheDialog(instance, directory);

    Ctl3dUnregister(instance);
    return 0;
}
