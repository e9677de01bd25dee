/*
 * Builds the texts that tests feed in: a dialog script with numbered edit fields, values for those
 * fields, and a large settings text in INI form. The names E0, E1 and so on tie them together,
 * since the script, the value map and the [DEFAULT] section all count to FIELD_COUNT.
 * WithoutSection gives back a text minus one section, so that the rest can be compared.
 */
#include "tests/hostile/bigini.h"

#include <sstream>

namespace hostile {

std::string FieldsScript()
{
    std::string script = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel\n";
    for (int k = 0; k < FIELD_COUNT; ++k)
        script += "EDIT|VAR=E" + std::to_string(k) + "|LABEL=e\n";
    return script + "ENDDIALOG\n";
}

int EditFieldId(int k)
{
    // Field 0 has id 4 and field 1 has id 6, as a label takes the id between.
    return 4 + 2 * k;  // after the label of each item; no tab buttons
}

std::map<std::string, std::string> TaggedValues(const std::string& tag)
{
    std::map<std::string, std::string> values;
    for (int k = 0; k < FIELD_COUNT; ++k)
        values["E" + std::to_string(k)] = tag + " " + std::to_string(k);
    return values;
}

std::string BigIni(int sections, std::size_t bytes)
{
    std::string text = "; settings kept by several programs\r\n[DEFAULT]\r\nBEFORE = kept\r\n";
    for (const auto& value : TaggedValues("old"))
        text += value.first + "=" + value.second + "\r\n";
    text += "AFTER=  spaced  \r\n\r\n";
    // sections must not be zero. Each section grows until it reaches this size, so the result can
    // exceed bytes.
    const std::size_t perSection = bytes / static_cast<std::size_t>(sections);
    for (int s = 0; s < sections; ++s) {
        std::string section =
            "[Program " + std::to_string(s) + "]\r\n; comment " + std::to_string(s) + "\r\n";
        // Indents, spacing and value lengths vary with k: "  Key0=" takes 40 letters, "Key1 = "
        // takes 41.
        for (int k = 0; section.size() < perSection; ++k)
            section += (k % 3 ? "Key" : "  Key") + std::to_string(k) + (k % 2 ? " = " : "=")
                       + std::string(40 + k % 17, static_cast<char>('a' + (s + k) % 26)) + "\r\n";
        text += section + (s % 5 ? "" : "\r\n");
    }
    return text;
}

std::string WithoutSection(const std::string& text, const std::string& section)
{
    std::istringstream lines(text);
    std::string line, kept;
    bool inside = false;
    while (std::getline(lines, line)) {
        std::string bare = line;
        if (!bare.empty() && bare.back() == '\r')
            bare.pop_back();
        // Only a line equal to the bracketed name starts the removal; any other line beginning
        // with '[' ends it.
        if (!bare.empty() && bare.front() == '[')
            inside = bare == "[" + section + "]";
        // At the end of a text without a final newline eof is set, so none is added; line still
        // holds its '\r'.
        if (!inside)
            kept += line + (lines.eof() ? "" : "\n");
    }
    return kept;
}

}  // namespace hostile
