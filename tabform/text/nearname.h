#ifndef TABFORM_TEXT_NEARNAME_H
#define TABFORM_TEXT_NEARNAME_H

#include <string>

// A file that the user takes for the one a program looks for, but whose
// name differs: Notepad's ".txt" after TABFORM.DLG, shown as TABFORM.DLG
// where Explorer hides known extensions, or blanks and dots at the end of
// the name, which Windows drops from a path before it looks, so such a
// file (made by another system, or on a share) is never found by its name.

// Whether `candidate` is such a near name of `wanted`, ASCII letter case
// ignored: `wanted` followed by a dot or blank and more ("TABFORM.DLG.txt",
// "TABFORM.DLG .rtf"), or with blanks and dots before or after it
// ("TABFORM.DLG.", " TABFORM.DLG").  The name itself is not near.
bool IsNearName(const std::string& wanted, const std::string& candidate);

// The name of the file `path`, after its folder (the last backslash, slash
// or colon).
std::string FileNameOf(const std::string& path);

// For a file `path` (UTF-8, as TABFORM carries paths) that is not there:
// the first near name, in byte order, of the names in its folder; empty
// when there is none or the folder cannot be listed.
std::string NearNameBeside(const std::string& path);

#endif
