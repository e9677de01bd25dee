#include "tabform/text/scriptsource.h"

#include <cstdint>
#include <cstdio>

#include "tabform/text/filesize.h"
#include "tabform/text/normalise.h"
#include "tabform/text/textheap.h"

// One read in text mode, so fewer bytes than the size may arrive.
DYNSTR* ReadScriptFile(const char* path)
{
    std::uintmax_t size = 0;
    if (!path || !LookUpFileSize(path, size) || size >= SCRIPT_FILE_LIMIT)
        return nullptr;
    char* buffer = static_cast<char*>(AllocText(static_cast<std::size_t>(size) + 1));
    if (!buffer)
        return nullptr;
    DYNSTR* text = nullptr;
    if (std::FILE* file = std::fopen(path, "r")) {
        std::size_t delivered = std::fread(buffer, 1, static_cast<std::size_t>(size), file);
        std::fclose(file);
        text = NormaliseBytes(buffer, KeepTextBytes(buffer, delivered));
    }
    FreeText(buffer);
    return text;
}
