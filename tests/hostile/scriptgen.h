// TABFORM scripts made to order for the hostile-input tests and the
// benchmark: a dialog named TABFORM with numbered items, each of a kind
// chosen by its number, optionally padded to an exact file size.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace scriptgen {

enum class KIND { Edit, Check, Radio };

// Item n is an EDIT, CHECK or RADIO item in turn; its profile key is V<n>.
KIND KindOf(int item);
std::string KeyOf(int item);
// Template controls of an item of that kind: 2, 1 or 2.
int ControlsOf(KIND kind);
// Items 0 ... count-1 together.
int ControlsOfItems(int count);

// A stored value that item n's control takes and gives back unchanged when
// the dialog is closed with OK: a text for an edit field, 1 for a check box,
// index 2 (of its three choices) for a choice list.
std::string RoundTripValue(int item);

// A dialog of `tabs` tabs (T0, T1, ...) and `items` items spread over the
// pages, every line ended by CR LF.  With `size` nonzero the labels are
// lengthened evenly and a final comment line pads the script to exactly
// `size` bytes; `size` must leave room for the lines themselves.
std::string Script(int tabs, int items, size_t size = 0);

// The [DEFAULT] section of an INI file holding RoundTripValue for items
// 0 ... count-1 and `tab` under the dialog's name.
std::string Profile(int items, int tab);

// A script of lines of every fate: control lines inside the definition
// TABFORM, before its DIALOG line, in other definitions and after its
// ENDDIALOG; comments, some of which end in a backslash and swallow the
// next line; control lines continued onto the next line, on purpose or by
// a backslash at the end of a value; unknown keywords; drop-down choices
// separated by "\\|", which swallows the next choice.  Each control line
// (misspelt ones too) has the label L<n>, n the line of the file on which
// it starts, which no other text of the script holds.
struct LINESCRIPT {
    std::string text;
    // Each control line: its number and the numbers of the lines it is
    // continued onto (the lines that make up its text).
    std::map<int, std::vector<int>> controlLines;
    // The choices of each RADIO line as they are meant, one per R<i>= field
    // written.
    std::map<int, std::vector<std::string>> choicesWritten;
};
LINESCRIPT LineFateScript(unsigned seed);

}  // namespace scriptgen
