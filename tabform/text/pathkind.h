#ifndef TABFORM_TEXT_PATHKIND_H
#define TABFORM_TEXT_PATHKIND_H

#include <string>

// What stands at a path where the reader found no script file, so that
// TABFORM's message and the checker's report can say why; the look-up
// reads nothing, so neither a device nor a pipe can keep it waiting.
enum PATHKIND {
    PATH_MISSING,  // nothing, or what the system will not say
    PATH_FOLDER,
    PATH_DEVICE,  // a device, a pipe or a socket
    PATH_FILE,
};

// `path` is UTF-8, as TABFORM carries paths (the system's own bytes
// natively).
PATHKIND KindOfPath(const std::string& path);

#endif
