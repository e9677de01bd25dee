#ifndef TOOLS_TABCHECK_REPORTTEXT_H
#define TOOLS_TABCHECK_REPORTTEXT_H

#include <string>

// The report is UTF-8 throughout: the paths come in UTF-8, and the
// script's texts, which TABFORM holds in the ANSI code page, are converted
// here.  A byte that is no character of the code page shows as U+FFFD.
// Natively, as TABFORM's reader there, the code page is 1252.
std::string ReportText(const std::string& ansiText);

// The other way, for a dialog's name given on the command line: UTF-8 in
// the ANSI code page, as the script's texts are compared; '?' for a letter
// the code page lacks, or for bytes that form none.
std::string AnsiText(const std::string& utf8Text);

#endif
