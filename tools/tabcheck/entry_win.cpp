// The wide-character entry (linked with -municode): the ANSI arguments
// would turn a letter of a folder's name that the ANSI code page lacks
// into '?'; as UTF-8 the script's path reaches the file whatever its
// letters.
#include <cwchar>
#include <string>
#include <vector>

#include "tabform/text/widepath_win.h"
#include "tools/tabcheck/tabcheck_main.h"

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8Text(argv[i], static_cast<int>(std::wcslen(argv[i]))));
    std::vector<const char*> texts;
    for (const std::string& argument : arguments)
        texts.push_back(argument.c_str());
    return TabcheckMain(argc, texts.data());
}
