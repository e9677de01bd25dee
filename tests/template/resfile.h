// Dialog resources read from a compiled resource file, by numeric name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using RESBYTES = std::vector<unsigned char>;
using DIALOGRESOURCES = std::map<uint16_t, RESBYTES>;

// From a 16-bit (Windows 3.x) and from a Win32 resource file.  Resources
// named by strings are passed over; an unreadable file gives no dialogs.
DIALOGRESOURCES ReadDialogs16(const std::string& path);
DIALOGRESOURCES ReadDialogs32(const std::string& path);
