// Any bytes as a script for tabcheck, which reads them once more than the
// loading does: for the encoding, the characters read as '?', line
// numbers, keys and values, mnemonics and numbers.  Whatever the bytes,
// the report must hold together: it starts with the encoding read, every
// line names the script, every line number is a line of the file, the
// warnings counted in the summary are the warning lines, a report without
// a definition ends with why, and the exit code says what the report
// says.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/scratchscript.h"
#include "tools/tabcheck/scriptcheck.h"

namespace {

// The number after "<path>:" (0 when the line has none) and where the
// text after its ": " starts.
int LineNumber(const std::string& line, std::size_t& at)
{
    int number = 0;
    const std::size_t after = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && number < 1000000)
        number = number * 10 + (line[at++] - '0');
    if (at != after) {
        Require(at < line.size() && line[at] == ':');
        ++at;
    }
    Require(at < line.size() && line[at] == ' ');
    ++at;
    return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SCRATCHSCRIPT scratch("tabcheck_fuzz");
    const std::string path = scratch.Write(data, size);
    int fileLines = 1;
    for (size_t i = 0; i < size; ++i)
        fileLines += data[i] == '\n';

    std::ostringstream out;
    const int code = CheckScript(path, "TABFORM", out);
    Require(code == CHECK_CLEAN || code == CHECK_WARNINGS || code == CHECK_FAILED);

    std::istringstream report(out.str());
    int lines = 0, warnings = 0;
    std::string last;
    bool lastIsWhole = false;  // about the whole script, not a warning
    for (std::string line; std::getline(report, line); ++lines) {
        Require(line.compare(0, path.size() + 1, path + ":") == 0);
        std::size_t text = path.size() + 1;
        const int number = LineNumber(line, text);
        Require(number <= fileLines);
        Require(lines > 0 || (number == 0 && line.compare(text, 8, "read as ") == 0));
        const bool warning = line.compare(text, 9, "warning: ") == 0;
        if (warning) {
            Require(number > 0);
            ++warnings;
        }
        last = line;
        lastIsWhole = number == 0 && !warning;
    }
    if (code == CHECK_FAILED) {
        Require(lines >= 2 && lastIsWhole);
        return 0;
    }
    Require((code == CHECK_WARNINGS) == (warnings > 0));
    const std::string summary =
        ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    Require(last.size() >= summary.size()
            && last.compare(last.size() - summary.size(), summary.size(), summary) == 0);
    return 0;
}
