// Writes the start-up cases: for each, a directory WORK\<case> with the
// script as TABFORM.DLG, its INI as TABFORM.INI if it has one, and, as
// TEMPLATE.BIN, the Win32 template that TABFORM hands to the dialog manager
// for it (loaded with the screen's metrics, converted as the runtime
// converts it), which the template floor program shows.  Prints the case
// names, one a line.
//
//   bench_prepare SAMPLE_SCRIPT WORK_DIRECTORY
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/screenmetrics_win.h"
#include "tabform/profile/iniprofile.h"
#include "win16/dlgtemplate32.h"

namespace {

bool WriteFile(const std::string& path, const void* bytes, size_t size)
{
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

// The converted template of the script at `scriptPath`; empty when the
// dialog does not load.
std::vector<unsigned char> ConvertedTemplate(const std::string& scriptPath, PROFILE& profile)
{
    SCREENMETRICS metrics;
    MODALDLG dialog(&profile, nullptr, ::GetModuleHandleA(nullptr), scriptPath.c_str(), "TABFORM",
                    nullptr, &metrics);
    if (dialog.Status() != MODALDLG::LOADED)
        return {};
    return win16::ConvertDialogTemplate(dialog.Template().Data(), dialog.Template().Length());
}

bool Prepare(const std::string& work, const BENCHSCRIPT& script, PROFILE& profile)
{
    const std::string directory = work + "\\" + script.name;
    ::CreateDirectoryA(directory.c_str(), nullptr);
    const std::string scriptPath = directory + "\\TABFORM.DLG";
    if (!WriteFile(scriptPath, script.text.data(), script.text.size()))
        return false;
    if (!script.profile.empty()
        && !WriteFile(directory + "\\TABFORM.INI", script.profile.data(), script.profile.size()))
        return false;
    const std::vector<unsigned char> converted = ConvertedTemplate(scriptPath, profile);
    return !converted.empty()
           && WriteFile(directory + "\\TEMPLATE.BIN", converted.data(), converted.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_prepare SAMPLE_SCRIPT WORK_DIRECTORY\n");
        return 2;
    }
    INIPROFILE profile((std::string(argv[2]) + "\\PREPARE.INI").c_str(), nullptr);
    for (const BENCHSCRIPT& script : StartupScripts(argv[1]))
        if (!Prepare(argv[2], script, profile)) {
            std::fprintf(stderr, "%s: no template\n", script.name.c_str());
            return 1;
        } else {
            std::printf("%s\n", script.name.c_str());
        }
    return 0;
}
