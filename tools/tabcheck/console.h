#ifndef TOOLS_TABCHECK_CONSOLE_H
#define TOOLS_TABCHECK_CONSOLE_H

#include <string>

// Where the checker's texts go.  They are UTF-8; a Windows console gets
// them through the wide-character console output, which shows every
// letter whatever the console's code page, and a pipe or a file gets the
// UTF-8 bytes, on Windows with CR LF line ends.

// `utf8` to the standard output, or with `toError` to the standard error.
void WriteOut(const std::string& utf8, bool toError = false);

// Started with no console of its own to share (a script dropped on the
// program, a double-click), Windows made one for the checker alone, which
// closes when it ends: it then asks for a key and waits for it, so that
// the report can be read.  Elsewhere it does nothing.
void HoldOwnConsole();

#endif
