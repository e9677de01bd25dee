// INI files as text, to check what the private-profile functions left.
#pragma once

#include <string>
#include <vector>

namespace hostile {

struct INIENTRY {
    std::string section, key, value;
};

// The key=value lines of `text` with the section each stands in; false when
// a line is neither empty, a [section] header, nor key=value, or when a
// section header or a key of one section appears twice.
bool ParseIni(const std::string& text, std::vector<INIENTRY>& entries);

}  // namespace hostile
