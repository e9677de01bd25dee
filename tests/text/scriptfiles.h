#ifndef TESTS_TEXT_SCRIPTFILES_H
#define TESTS_TEXT_SCRIPTFILES_H

#include <cstdio>
#include <string>
#include <vector>

#include "tabform/text/scripttext.h"

// Writes `bytes` unchanged (binary) to a file of the test's working folder
// and returns its name.
inline std::string WriteScriptFile(const std::string& name, const std::string& bytes)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return name;
}

// Every line NextLine hands out until it returns null.
inline std::vector<std::string> AllLines(SCRIPTTEXT& script)
{
    std::vector<std::string> lines;
    DYNSTR line;
    while (const char* text = script.NextLine(line))
        lines.push_back(text);
    return lines;
}

// The lines SCRIPTTEXT hands out for a script file holding `bytes`.
inline std::vector<std::string> ScriptLines(const std::string& bytes)
{
    SCRIPTTEXT script(nullptr, WriteScriptFile("script.dlg", bytes).c_str(), nullptr);
    return AllLines(script);
}

using LINES = std::vector<std::string>;

#endif
