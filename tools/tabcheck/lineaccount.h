#ifndef TOOLS_TABCHECK_LINEACCOUNT_H
#define TOOLS_TABCHECK_LINEACCOUNT_H

#include <cstddef>
#include <string>
#include <vector>

#include "tools/tabcheck/readcheck.h"

// A line of the file that the loading does not take as written, and why:
// a line outside the definition (before its DIALOG line, in another
// definition, after its ENDDIALOG), a line swallowed by a comment that
// ends in a backslash, or a line of its own look joined to a control line
// that ends in one.
struct UNTAKEN {
    int number;       // the line of the file
    std::size_t at;   // the normalised line it belongs to
    std::string why;  // the warning's text, without its line end
};

// The lines of a script's definition, as indexes into its normalised
// lines: its DIALOG line and its ENDDIALOG line (the number of lines when
// the text ends first).
struct DEFINITIONSPAN {
    std::size_t dialog;
    std::size_t end;
};

// Every line of `fileLines` that the definition `dialogName` spanning
// `span` of `lines` does not take, in the file's order.
std::vector<UNTAKEN> UntakenLines(const std::vector<NUMBEREDLINE>& lines,
                                  const std::vector<std::string>& fileLines, DEFINITIONSPAN span,
                                  const std::string& dialogName);

// Of a script without the definition: the lines swallowed by a comment
// that ends in a backslash (a DIALOG line among them, perhaps).
std::vector<UNTAKEN> SwallowedLines(const std::vector<NUMBEREDLINE>& lines,
                                    const std::vector<std::string>& fileLines);

#endif
