#ifndef TOOLS_TABCHECK_LINENUMBERS_H
#define TOOLS_TABCHECK_LINENUMBERS_H

#include <string>
#include <vector>

// The bytes of a script file that TABFORM's reader keeps: every carriage
// return dropped, a Ctrl-Z ending the data.
std::string KeptScriptBytes(const std::string& file);

// One entry per line of the normalised text of `kept` (comment lines
// included), in order: the line's text and the number, counted from 1, of
// the line of the file where it begins.  Empty when the reader would not
// take the text.
struct NUMBEREDLINE {
    std::string text;
    int number;
};
std::vector<NUMBEREDLINE> NumberedLines(const std::string& kept);

#endif
