// The command line as TABFORM reads it: split by the Windows quoting rules,
// then taken as the files beside the program, a script and its INI, the
// usage, or something not understood, which never runs a dialog.
#include "tabform/main/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ARGS = std::vector<std::string>;

struct SPLITCASE {
    const char* line;
    ARGS arguments;
};

// The rules of the C runtime's argument splitting, with the program's
// name, which takes no escapes, left out.
TEST(CommandLine, SplitsAsTheRuntimeDoes)
{
    const SPLITCASE cases[] = {
        {"tabform.exe", {}},
        {"\"C:\\My Forms\\tabform.exe\"", {}},
        {"\"C:\\My Forms\\tabform.exe\"order.dlg", {"order.dlg"}},
        {"C:\\x\\tabform.exe   ", {}},
        {"tabform a.dlg\tb.ini", {"a.dlg", "b.ini"}},
        {"tabform \"C:\\Mes Formulaires \xC3\xA9t\xC3\xA9\\a b.dlg\"",
         {"C:\\Mes Formulaires \xC3\xA9t\xC3\xA9\\a b.dlg"}},
        {"tabform \"C:\\My Forms\"\\a.dlg", {"C:\\My Forms\\a.dlg"}},  // quotes inside
        {"tabform \"C:\\Forms\\\\\" x", {"C:\\Forms\\", "x"}},         // 2n before a quote
        {"tabform a\\\\\\\"b", {"a\\\"b"}},                            // 2n+1 before a quote
        {"tabform a\\\\b\\", {"a\\\\b\\"}},                            // not before a quote
        {"tabform \"\"", {""}},
        {"tabform \"a\"\"b\" c", {"a\"b", "c"}},  // "" within quotes
        {"tabform \"open ended", {"open ended"}},
        {"\"tab\\\"form.exe x", {"form.exe", "x"}},  // the name takes no escapes
    };
    for (const SPLITCASE& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

struct INICASE {
    const char* script;
    const char* ini;
};

TEST(CommandLine, TheIniIsTheScriptsNameBesideIt)
{
    const INICASE cases[] = {
        {"TABFORM.DLG", "TABFORM.INI"},
        {"C:\\Forms\\order.dlg", "C:\\Forms\\order.INI"},
        {"order", "order.INI"},
        {"my.order.dlg", "my.order.INI"},              // the last extension only
        {"C:\\dir.x\\order", "C:\\dir.x\\order.INI"},  // not a folder's dot
        {"../forms/order.dlg", "../forms/order.INI"},
        {"D:order.dlg", "D:order.INI"},
        {"order.dlg. . ", "order.INI"},  // what Windows drops from a name's end
    };
    for (const INICASE& c : cases)
        EXPECT_EQ(IniBesideScript(c.script), c.ini) << c.script;
}

struct COMMANDCASE {
    ARGS arguments;
    COMMANDKIND kind;
    const char* script;
    const char* ini;
    const char* problem;  // a part of it
};

TEST(CommandLine, TakesEachArgumentForWhatItIs)
{
    const COMMANDCASE cases[] = {
        {{}, COMMAND_BESIDE, "", "", ""},
        {{"order.dlg"}, COMMAND_SCRIPT, "order.dlg", "order.INI", ""},
        {{"C:\\a b\\order.dlg", "D:\\values.ini"},
         COMMAND_SCRIPT,
         "C:\\a b\\order.dlg",
         "D:\\values.ini",
         ""},
        // a Unix path as Wine takes it, and names that begin like options
        {{"/home/ann/order.dlg"}, COMMAND_SCRIPT, "/home/ann/order.dlg", "/home/ann/order.INI", ""},
        {{"-old.dlg"}, COMMAND_SCRIPT, "-old.dlg", "-old.INI", ""},
        {{"/?"}, COMMAND_HELP, "", "", ""},
        {{"-H"}, COMMAND_HELP, "", "", ""},
        {{"--help"}, COMMAND_HELP, "", "", ""},
        {{"/Help"}, COMMAND_HELP, "", "", ""},
        {{"order.dlg", "/?"}, COMMAND_HELP, "", "", ""},
        {{"/s"}, COMMAND_NOT_UNDERSTOOD, "", "", "no option /s"},
        {{"order.dlg", "--ini"}, COMMAND_NOT_UNDERSTOOD, "", "", "no option --ini"},
        {{""}, COMMAND_NOT_UNDERSTOOD, "", "", "empty argument"},
        {{"order.dlg", ""}, COMMAND_NOT_UNDERSTOOD, "", "", "empty argument"},
        // an unquoted path with blanks
        {{"C:\\My", "Forms\\a", "b.dlg"}, COMMAND_NOT_UNDERSTOOD, "", "", "double quotes"},
    };
    for (const COMMANDCASE& c : cases) {
        const COMMAND command = ReadCommand(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(command.kind, c.kind) << shown;
        EXPECT_EQ(command.script, c.script) << shown;
        EXPECT_EQ(command.ini, c.ini) << shown;
        EXPECT_NE(command.problem.find(c.problem), std::string::npos) << command.problem;
        EXPECT_EQ(command.problem.empty(), c.kind != COMMAND_NOT_UNDERSTOOD) << shown;
    }
}

}  // namespace
