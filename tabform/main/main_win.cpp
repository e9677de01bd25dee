// The program's entry: the paths of the script and the profile in the
// program's own directory, and the one dialog run over that profile.
#include <windows.h>

#include <new>

#include "tabform/main/modulepath.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/text/dynstr.h"
#include "win16/ctl3d.h"

namespace {

const int16_t MODULE_PATH_ROOM = 300;

// The program file's directory, from the path the system gives for it.
void ProgramDirectory(HINSTANCE instance, DYNSTR& directory)
{
    // Only a block that holds the whole room is handed to the system.
    if (directory.Capacity() >= MODULE_PATH_ROOM)
        ::GetModuleFileNameA(instance, directory.Chars(), MODULE_PATH_ROOM);
    CutToDirectory(directory);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);

    DYNSTR directory(MODULE_PATH_ROOM);
    ProgramDirectory(instance, directory);
    DYNSTR profilePath(directory);
    profilePath.Append("\\TABFORM.INI");
    DYNSTR scriptPath(directory);
    scriptPath.Append("\\TABFORM.DLG");

    // The result of the run is not shown: the program ends quietly whatever
    // it was.
    INIPROFILE* profile = new (std::nothrow) INIPROFILE(profilePath.Chars(), nullptr);
    if (profile) {
        profile->RunDialog(nullptr, instance, scriptPath.Chars(), "TABFORM", nullptr);
        delete profile;
    }

    Ctl3dUnregister(instance);
    return 0;
}
