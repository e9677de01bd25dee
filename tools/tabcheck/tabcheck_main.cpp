// tabcheck SCRIPT [NAME]: reads a TABFORM script as TABFORM does and
// reports what it makes of each line.  NAME is the dialog, TABFORM by
// default.  Exit code 0: nothing dropped or changed; 1: warnings; 2: no
// script file there, or no such dialog in it.
#include "tools/tabcheck/tabcheck_main.h"

#include <iostream>

#include "tools/tabcheck/scriptcheck.h"

int TabcheckMain(int argc, const char* const* argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: tabcheck SCRIPT [NAME]   (NAME: the dialog, TABFORM by default)\n";
        return CHECK_FAILED;
    }
    return CheckScript(argv[1], argc == 3 ? argv[2] : "TABFORM", std::cout);
}
