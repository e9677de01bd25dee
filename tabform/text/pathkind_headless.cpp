/*
 * Classifies a path by its file system status, following symbolic links and opening nothing.
 */
#include "tabform/text/pathkind.h"

#include <filesystem>
#include <system_error>

PATHKIND KindOfPath(const std::string& path)
{
    std::error_code error;
    switch (std::filesystem::status(path, error).type()) {
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::not_found:
        return PATH_MISSING;
    case std::filesystem::file_type::directory:
        return PATH_FOLDER;
    case std::filesystem::file_type::regular:
        return PATH_FILE;
    // Pipes, sockets, character and block devices all end up here.
    default:
        return PATH_DEVICE;
    }
}
