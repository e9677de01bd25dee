// The platform calls that the benchmark program's own code makes (TABFORM's
// runtime linked into it), counted and timed while a recording is on: each
// function's import table entry is pointed at a timing stand-in.  A call
// made inside another timed call (a notification that the control sends
// back, an enumeration's callback) is counted, and its time stays with the
// outer call, so the times add up to the time spent in the platform.
#pragma once

#include <string>
#include <vector>

struct CALLTIME {
    std::string name;
    int calls;
    double milliseconds;
};

class CALLTIMES {
public:
    // Patches the imports, with every table empty; the destructor puts
    // them back.
    CALLTIMES();
    ~CALLTIMES();
    CALLTIMES(const CALLTIMES&) = delete;
    CALLTIMES& operator=(const CALLTIMES&) = delete;

    // Calls made from Begin to End go into `table` (0 or 1).
    static void Begin(int table);
    static void End();
    static bool Recording();
    // The calls of `table` so far, most time first, those never made left
    // out.
    static std::vector<CALLTIME> Table(int table);
};
