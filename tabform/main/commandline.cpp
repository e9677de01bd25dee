#include "tabform/main/commandline.h"

#include "tabform/text/asciichar.h"

namespace {

const char* const HELP_OPTIONS[] = {"/?", "-?", "/h", "-h", "/help", "-help", "--help"};

bool EqualsNoCase(const std::string& text, const char* other)
{
    std::size_t i = 0;
    for (; i < text.size() && other[i]; ++i)
        if (UpperChar(text[i]) != UpperChar(other[i]))
            return false;
    return i == text.size() && !other[i];
}

bool IsHelpOption(const std::string& argument)
{
    for (const char* option : HELP_OPTIONS)
        if (EqualsNoCase(argument, option))
            return true;
    return false;
}

// A switch such as "/x", "-s" or "--ini": a slash or dash first and no
// separator, dot or colon after it, which a path would hold ("/forms/a.dlg",
// a Unix path that Wine takes, or "-old.dlg" stay paths).
bool IsOption(const std::string& argument)
{
    return argument.size() > 1 && (argument[0] == '/' || argument[0] == '-')
           && argument.find_first_of("/\\.:", 1) == std::string::npos;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// The end of the program's name, which takes no escapes.
std::size_t ProgramNameEnd(const std::string& line)
{
    if (!line.empty() && line[0] == '"') {
        const std::size_t close = line.find('"', 1);
        return close == std::string::npos ? line.size() : close + 1;
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    return end;
}

bool IsNameSeparator(char ch)
{
    return ch == '\\' || ch == '/' || ch == ':';
}

COMMAND NotUnderstood(const std::string& problem)
{
    COMMAND command;
    command.kind = COMMAND_NOT_UNDERSTOOD;
    command.problem = problem;
    return command;
}

}  // namespace

const char USAGE[] =
    "Usage:\n\n"
    "tabform.exe\n"
    "    TABFORM.DLG beside tabform.exe, its values in TABFORM.INI there.\n"
    "tabform.exe SCRIPT [INI]\n"
    "    The script SCRIPT, its values in INI; without INI in the script's name with .INI, "
    "beside it (FORM.DLG: FORM.INI).\n"
    "tabform.exe /?\n"
    "    This text (also -h or --help).\n\n"
    "SCRIPT and INI are paths, whole or from the current folder; put a path with blanks in "
    "double quotes. The dialog is the script's DIALOG|VAR=TABFORM line; its values go into the "
    "INI's section [DEFAULT].\n\n"
    "Exit code: 0 after OK. 1 after Cancel (0 without a script named). 2, 4 or 5: no dialog "
    "could be shown, a message said why. 6: the command line was not understood.";

std::string IniBesideScript(const std::string& script)
{
    std::size_t nameStart = script.size();
    while (nameStart > 0 && !IsNameSeparator(script[nameStart - 1]))
        --nameStart;
    std::size_t nameEnd = script.size();
    while (nameEnd > nameStart && (script[nameEnd - 1] == ' ' || script[nameEnd - 1] == '.'))
        --nameEnd;
    std::size_t stem = nameEnd;
    while (stem > nameStart && script[stem - 1] != '.')
        --stem;
    // No dot: the whole name is the stem.
    stem = stem > nameStart ? stem - 1 : nameEnd;
    return script.substr(0, stem) + ".INI";
}

std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> arguments;
    std::string argument;
    bool started = false, quoted = false;
    std::size_t backslashes = 0;
    for (std::size_t i = ProgramNameEnd(line); i < line.size(); ++i) {
        const char ch = line[i];
        if (ch == '\\') {
            ++backslashes;
            started = true;
            continue;
        }
        if (ch == '"') {
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1)
                argument += '"';
            else if (quoted && i + 1 < line.size() && line[i + 1] == '"')
                argument += line[++i];
            else
                quoted = !quoted;
            backslashes = 0;
            started = true;
            continue;
        }
        argument.append(backslashes, '\\');
        backslashes = 0;
        if (quoted || !IsBlank(ch)) {
            argument += ch;
            started = true;
        } else if (started) {
            arguments.push_back(argument);
            argument.clear();
            started = false;
        }
    }
    argument.append(backslashes, '\\');
    if (started)
        arguments.push_back(argument);
    return arguments;
}

COMMAND ReadCommand(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        if (IsHelpOption(argument)) {
            COMMAND command;
            command.kind = COMMAND_HELP;
            return command;
        }
    if (arguments.size() > 2)
        return NotUnderstood("TABFORM takes at most two arguments, the script and the INI; it was "
                             "given "
                             + std::to_string(arguments.size())
                             + ". Is a path with blanks not in double quotes?");
    for (const std::string& argument : arguments) {
        if (argument.empty())
            return NotUnderstood("An empty argument names no file.");
        if (IsOption(argument))
            return NotUnderstood("TABFORM knows no option " + argument + ".");
    }
    COMMAND command;
    if (arguments.empty())
        return command;
    command.kind = COMMAND_SCRIPT;
    command.script = arguments[0];
    command.ini = arguments.size() == 2 ? arguments[1] : IniBesideScript(arguments[0]);
    return command;
}
