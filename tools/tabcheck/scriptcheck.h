#ifndef TOOLS_TABCHECK_SCRIPTCHECK_H
#define TOOLS_TABCHECK_SCRIPTCHECK_H

#include <ostream>
#include <string>

// What tabcheck's exit code says.
const int CHECK_CLEAN = 0;     // every line is taken as written
const int CHECK_WARNINGS = 1;  // some line is dropped, moved or changed
const int CHECK_FAILED = 2;    // no definition: unreadable file or no such dialog

// Loads the definition `dialogName` from the script file `path` (UTF-8) with
// TABFORM's own loading and writes to `out`, one line each, headed by the
// path and the script's line number: the definition, its tabs, each
// control line loaded with its ids and page, and every line that TABFORM
// drops, moves or changes; then a summary.  Returns one of the codes above.
int CheckScript(const std::string& path, const std::string& dialogName, std::ostream& out);

#endif
