#include "tools/tabcheck/console.h"

#include <cstdio>

void WriteOut(const std::string& utf8, bool toError)
{
    std::FILE* stream = toError ? stderr : stdout;
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}

void HoldOwnConsole() {}
