#ifndef TOOLS_TABCHECK_REPORT_H
#define TOOLS_TABCHECK_REPORT_H

#include <ostream>
#include <string>

// The checker's report on one script: each line headed by the script's
// path and, when it is about one line of the script, that line's number;
// the warnings counted.
class REPORT {
public:
    REPORT(const std::string& path, std::ostream& out) : path(path), out(out) {}

    // A line about the script's line `number`, or about the whole script
    // when it is 0.
    std::ostream& Note(int number);
    std::ostream& Warn(int number);
    int Warnings() const { return warnings; }

private:
    const std::string& path;
    std::ostream& out;
    int warnings = 0;
};

#endif
