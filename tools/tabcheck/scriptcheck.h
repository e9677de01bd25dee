#ifndef TOOLS_TABCHECK_SCRIPTCHECK_H
#define TOOLS_TABCHECK_SCRIPTCHECK_H

#include <ostream>
#include <string>

#include "tools/tabcheck/checkmetrics.h"

// What tabcheck's exit code says.
const int CHECK_CLEAN = 0;     // every line is taken as written
const int CHECK_WARNINGS = 1;  // some line is dropped, moved or changed
const int CHECK_FAILED = 2;    // no definition: no script there, or no such dialog

// Reads the script file `path` (UTF-8) with TABFORM's own reader and loads
// the definition `dialogName` (in the ANSI code page) from it with
// TABFORM's own loading, and writes to `out` (UTF-8), one line each,
// headed by the path and the script's line
// number: the encoding read, each character that the ANSI code page cannot
// show, a NUL or Ctrl-Z that ends the text early; the definition, its tabs,
// each control line loaded with its ids and page (a drop-down's choices
// too), and every line of the file that TABFORM does not take as written:
// outside the definition, swallowed by the line before, dropped, moved or
// changed; then a summary.  When there is nothing
// to check, the last line says why: the file is missing, a folder, a
// device or pipe, too large or unreadable, or holds no such definition (a
// line that comes close is named).  Whether the dialog fits is checked on
// `screen`.  Returns one of the codes above.
int CheckScript(const std::string& path, const std::string& dialogName, std::ostream& out,
                const CHECKSCREEN& screen = CHECKSCREEN());

#endif
