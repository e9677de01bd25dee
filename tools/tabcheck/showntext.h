#ifndef TOOLS_TABCHECK_SHOWNTEXT_H
#define TOOLS_TABCHECK_SHOWNTEXT_H

#include <string>

// A text of the script as a report line shows it: control characters and
// DEL written as \xNN, so that a line of garbage cannot break the report
// or the terminal, and a text longer than 60 characters cut after its
// first 57 with "..." and its full length; in UTF-8, as the whole report
// (reporttext.h), a letter that the ANSI code page lacks as written.
std::string ShownText(const std::string& text);

#endif
