// tabcheck SCRIPT [NAME]: reads a TABFORM script as TABFORM does and
// reports what it makes of each line.  NAME is the dialog, TABFORM by
// default.  Exit code 0: nothing dropped or changed; 1: warnings; 2: no
// script file there, or no such dialog in it.
#include "tools/tabcheck/tabcheck_main.h"

#include <cstring>
#include <sstream>

#include "tools/tabcheck/console.h"
#include "tools/tabcheck/scriptcheck.h"

namespace {

const char USAGE[] =
    "usage: tabcheck SCRIPT [NAME]\n"
    "Reads the TABFORM script SCRIPT as TABFORM does and tells what becomes of each line.\n"
    "NAME: the dialog, TABFORM by default.\n"
    "Exit code 0: every line is taken as written; 1: warnings; 2: nothing to check.\n"
    "The report is UTF-8 when it goes to a file or a pipe.\n";

bool AsksForHelp(const char* argument)
{
    return std::strcmp(argument, "/?") == 0 || std::strcmp(argument, "-?") == 0
           || std::strcmp(argument, "--help") == 0;
}

int Run(int argc, const char* const* argv)
{
    if (argc == 2 && AsksForHelp(argv[1])) {
        WriteOut(USAGE);
        return CHECK_CLEAN;
    }
    if (argc < 2 || argc > 3) {
        WriteOut(USAGE, true);
        return CHECK_FAILED;
    }
    std::ostringstream report;
    const int code = CheckScript(argv[1], argc == 3 ? argv[2] : "TABFORM", report);
    WriteOut(report.str());
    return code;
}

}  // namespace

int TabcheckMain(int argc, const char* const* argv)
{
    const int code = Run(argc, argv);
    HoldOwnConsole();
    return code;
}
