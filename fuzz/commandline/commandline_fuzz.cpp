// Any bytes as TABFORM's command line: split, and taken for what it asks.
// The arguments, quoted again as a program quotes them for another, split
// back to themselves; a script named alone gets an INI of its name.  (That
// the INI is not the script itself is told apart by the whole paths, which
// only the system gives.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tabform/main/commandline.h"

namespace {

// `argument` as the C runtime's rules read it back: in quotes, with a
// backslash before each quote and the backslashes before a quote or the
// closing quote doubled.
std::string Quoted(const std::string& argument)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char ch : argument) {
        if (ch == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(ch == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += ch;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments = SplitCommandLine(line);

    std::string again = "tabform.exe";
    for (const std::string& argument : arguments)
        again += " " + Quoted(argument);
    Check(SplitCommandLine(again) == arguments);

    const COMMAND command = ReadCommand(arguments);
    Check((command.kind == COMMAND_BESIDE) == arguments.empty());
    Check(command.problem.empty() == (command.kind != COMMAND_NOT_UNDERSTOOD));
    if (command.kind == COMMAND_SCRIPT) {
        Check(command.script == arguments[0]);
        Check(!command.ini.empty());
        if (arguments.size() == 1)
            Check(command.ini.size() >= 4
                  && command.ini.compare(command.ini.size() - 4, 4, ".INI") == 0);
    }
    return 0;
}
