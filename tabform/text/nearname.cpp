/*
 * Looks in a file's folder for a name that could be mistaken for the wanted one. NearNameBeside
 * splits the path, lists the folder and keeps the candidates that IsNearName accepts.
 */
#include "tabform/text/nearname.h"

#include <algorithm>
#include <vector>

#include "tabform/text/asciichar.h"
#include "tabform/text/fileaccess.h"

namespace {

bool IsBlankOrDot(char ch)
{
    return ch == ' ' || ch == '.';
}

// Whether `text` from `start` on begins with `wanted`, ASCII case ignored.
bool HasAt(const std::string& text, std::size_t start, const std::string& wanted)
{
    if (text.size() < start + wanted.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (UpperChar(text[start + i]) != UpperChar(wanted[i]))
            return false;
    return true;
}

}  // namespace

bool IsNearName(const std::string& wanted, const std::string& candidate)
{
    // Only the exact name is excluded; one that differs just in letter case counts as near.
    if (wanted.empty() || candidate == wanted)
        return false;
    std::size_t start = 0;
    while (start < candidate.size() && IsBlankOrDot(candidate[start]))
        ++start;
    if (!HasAt(candidate, start, wanted))
        return false;
    // With TABFORM.DLG wanted, end is 11 for TABFORM.DLG.txt and the dot there is accepted, while
    // TABFORM.DLGX fails. An empty tail satisfies all_of, so candidate[end] is read only when a
    // character is there.
    const std::size_t end = start + wanted.size();
    // Only blanks and dots after it, or a dot or blank that starts a tail.
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(end), candidate.end(),
                       IsBlankOrDot)
           || IsBlankOrDot(candidate[end]);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string NearNameBeside(const std::string& path)
{
    const std::string name = FileNameOf(path);
    // A bare name is looked for in the current folder; otherwise the folder part keeps its
    // trailing separator.
    const std::string folder =
        name.size() == path.size() ? std::string(".") : path.substr(0, path.size() - name.size());
    std::vector<std::string> found;
    for (const std::string& candidate : FileNamesIn(folder.c_str()))
        if (IsNearName(name, candidate))
            found.push_back(candidate);
    // Taking the smallest name makes the result independent of the order in which the folder is
    // listed.
    return found.empty() ? std::string() : *std::min_element(found.begin(), found.end());
}
