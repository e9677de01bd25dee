// tabcheck [--dpi N] SCRIPT [NAME]: reads a TABFORM script as TABFORM
// does and reports what it makes of each line.  NAME is the dialog,
// TABFORM by default; N the dots per inch of the screen it must fit.  Exit code 0: nothing dropped
// or changed; 1: warnings; 2: no script file there, or no such dialog in it.
#include "tools/tabcheck/tabcheck_main.h"

#include <cstring>
#include <sstream>

#include "tools/tabcheck/console.h"
#include "tools/tabcheck/reporttext.h"
#include "tools/tabcheck/scriptcheck.h"

namespace {

const char USAGE[] =
    "usage: tabcheck [--dpi N] SCRIPT [NAME]\n"
    "Reads the TABFORM script SCRIPT as TABFORM does and tells what becomes of each line.\n"
    "NAME: the dialog, TABFORM by default.\n"
    "--dpi N: the dialog must fit a 1024x768 screen of N dots per inch (72 to 480), 96 by "
    "default.\n"
    "Exit code 0: every line is taken as written; 1: warnings; 2: nothing to check.\n"
    "The report is UTF-8 when it goes to a file or a pipe.\n";

bool AsksForHelp(const char* argument)
{
    return std::strcmp(argument, "/?") == 0 || std::strcmp(argument, "-?") == 0
           || std::strcmp(argument, "--help") == 0;
}

// The dots per inch of "--dpi N"; 0 when N is not a number in range.
int DpiOf(const char* text)
{
    int dpi = 0;
    for (; *text >= '0' && *text <= '9' && dpi <= 480; ++text)
        dpi = dpi * 10 + (*text - '0');
    return *text == '\0' && dpi >= 72 && dpi <= 480 ? dpi : 0;
}

int Run(int argc, const char* const* argv)
{
    if (argc == 2 && AsksForHelp(argv[1])) {
        WriteOut(USAGE);
        return CHECK_CLEAN;
    }
    CHECKSCREEN screen;
    screen.measureTexts = true;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--dpi") == 0) {
        screen.dpi = DpiOf(argv[2]);
        first = 3;
    }
    const int count = argc - first;
    if (screen.dpi == 0 || count < 1 || count > 2) {
        WriteOut(USAGE, true);
        return CHECK_FAILED;
    }
    std::ostringstream report;
    const int code = CheckScript(argv[first], AnsiText(count == 2 ? argv[first + 1] : "TABFORM"),
                                 report, screen);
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
