#include "tabform/text/fileaccess.h"

#include <filesystem>
#include <system_error>

// Where a narrow path is the file system's own bytes, std::filesystem and
// std::fopen read it alike.
bool LookUpFileSize(const char* path, std::uintmax_t& size)
{
    std::error_code error;
    std::filesystem::directory_entry entry(path, error);
    if (error || !entry.is_regular_file(error) || error)
        return false;
    size = entry.file_size(error);
    return !error;
}

std::FILE* OpenFileForReading(const char* path)
{
    return std::fopen(path, "rb");
}

std::vector<std::string> FileNamesIn(const char* folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename().string());
    return names;
}
