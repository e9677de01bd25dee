/*
 * Writes the head of each report line; callers stream the rest, newline included.
 */
#include "tools/tabcheck/report.h"

std::ostream& REPORT::Note(int number)
{
    out << path << ':';
    if (number > 0)
        out << number << ':';
    return out << ' ';
}

std::ostream& REPORT::Warn(int number)
{
    ++warnings;
    return Note(number) << "warning: ";
}
