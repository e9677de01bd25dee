#ifndef TABFORM_MAIN_COMMANDLINE_H
#define TABFORM_MAIN_COMMANDLINE_H

#include <string>
#include <vector>

// What TABFORM's command line asks for:
//
//     tabform.exe                  TABFORM.DLG and TABFORM.INI beside the program
//     tabform.exe SCRIPT [INI]     that script, its values in INI: by default
//                                  the script's name with .INI, beside it
//     tabform.exe /?               the usage (also -h, --help)
//
// The arguments come already split by the system's quoting rules, without
// the program's own name, in UTF-8.  A path is taken as a file's name
// only: nothing is run or expanded from it.
enum COMMANDKIND {
    COMMAND_BESIDE,          // no argument: the files beside the program
    COMMAND_SCRIPT,          // `script` and `ini`
    COMMAND_HELP,            // the usage, asked for
    COMMAND_NOT_UNDERSTOOD,  // `problem` says why; the usage follows it
};

struct COMMAND {
    COMMANDKIND kind = COMMAND_BESIDE;
    std::string script;   // as given
    std::string ini;      // as given, or formed from the script
    std::string problem;  // for COMMAND_NOT_UNDERSTOOD
};

COMMAND ReadCommand(const std::vector<std::string>& arguments);

// The arguments of a whole command line (UTF-8), the program's name left
// out, split as the C runtime splits them for main: blanks and tabs
// between arguments, except within double quotes; 2n backslashes before a
// quote give n and the quote opens or closes, 2n+1 give n and a quote of
// the argument; within quotes "" is a quote; other backslashes are kept.
// The program's name ends at its closing quote or its first blank.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The INI that goes with `script`: its folder, its name with the last
// extension (if any) replaced by ".INI", the blanks and dots that Windows
// drops from a name's end dropped first ("C:\F\order.dlg" gives
// "C:\F\order.INI", "order" gives "order.INI", "TABFORM.DLG" "TABFORM.INI").
std::string IniBesideScript(const std::string& script);

// The usage, as the message box shows it.
extern const char USAGE[];

#endif
