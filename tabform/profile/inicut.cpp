#include "tabform/profile/inicut.h"

#include <algorithm>

namespace {

// How many bytes at the start of `a` and `b` are the same.
std::size_t CommonStart(const std::string& a, const std::string& b)
{
    const std::size_t shorter = std::min(a.size(), b.size());
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(shorter), b.begin()).first
        - a.begin());
}

// Where the bytes that `a` and `b`, of one length, share up to their end begin.
std::size_t CommonEndStart(const std::string& a, const std::string& b)
{
    std::size_t at = a.size();
    while (at > 0 && a[at - 1] == b[at - 1])
        --at;
    return at;
}

}  // namespace

bool IsCutOfSave(const std::string& file, const std::string& before, const std::string& after)
{
    if (file == after)
        return true;
    const std::size_t newStart = std::min(CommonStart(file, after), after.size());
    // Cut at some point within the old length: the new bytes before it, the
    // old ones from there to the old end.
    if (file.size() == before.size())
        return CommonEndStart(file, before) <= newStart;
    // Cut past the old end: nothing but new bytes.
    return file.size() > before.size() && newStart == file.size();
}
