/*
 * Reads the text line by line, carrying the latest header into each entry, and stops at the first
 * bad line with the earlier entries already appended.
 */
#include "tests/hostile/inifile.h"

#include <set>
#include <sstream>

namespace hostile {

bool ParseIni(const std::string& text, std::vector<INIENTRY>& entries)
{
    std::istringstream lines(text);
    std::string line, section;
    std::set<std::string> sections, keys;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            if (!sections.insert(section).second)
                return false;
            continue;
        }
        const size_t equals = line.find('=');
        // Tests the set, not the name, so keys under "[]" still count as inside a section.
        if (equals == std::string::npos || sections.empty())
            return false;
        // The first '=' splits: "A=B=C" gives key "A", value "B=C".
        INIENTRY entry{section, line.substr(0, equals), line.substr(equals + 1)};
        if (!keys.insert(section + "]" + entry.key).second)
            return false;
        entries.push_back(entry);
    }
    return true;
}

}  // namespace hostile
