// Any bytes as a script for tabcheck, which reads them once more than the
// loading does: for the encoding, the characters read as '?', line
// numbers, keys and values, mnemonics and numbers.  Whatever the bytes,
// the report must hold together: it starts with the encoding read (or,
// for a file too large to read, its size), every
// line names the script, every line number is a line of the file, the
// warnings counted in the summary are the warning lines, a report without
// a definition ends with why, and the exit code says what the report
// says.  Inputs are also checked padded to a size at the reader's limit
// (a byte under it to two past it), by a comment line before it or after
// it, so that the limit is crossed whatever the input's own size.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/scratchscript.h"
#include "tabform/text/normalise.h"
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

// Checks the report on the script `data`.
void CheckReport(const SCRATCHSCRIPT& scratch, const uint8_t* data, size_t size)
{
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
        // A file too large to read is told by its size alone, nothing read.
        Require(lines > 0 || number == 0);
        Require(lines > 0 || line.compare(text, 8, "read as ") == 0
                || (size >= SCRIPT_FILE_LIMIT && line.compare(text, 6, "32767 ") == 0));
        const bool warning = line.compare(text, 9, "warning: ") == 0;
        if (warning) {
            Require(number > 0);
            ++warnings;
        }
        last = line;
        lastIsWhole = number == 0 && !warning;
    }
    if (code == CHECK_FAILED) {
        Require(lines >= (size >= SCRIPT_FILE_LIMIT ? 1 : 2) && lastIsWhole);
        return;
    }
    Require((code == CHECK_WARNINGS) == (warnings > 0));
    const std::string summary =
        ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    Require(last.size() >= summary.size()
            && last.compare(last.size() - summary.size(), summary.size(), summary) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SCRATCHSCRIPT scratch("tabcheck_fuzz");
    CheckReport(scratch, data, size);
    // A check at the limit costs what a hundred small ones do: a quarter of
    // the inputs, picked by their first byte, which also picks the padded
    // size and where the padding goes.
    if (size == 0 || size + 4 > SCRIPT_FILE_LIMIT || (data[0] & 0x18) != 0x18)
        return 0;
    const size_t target = SCRIPT_FILE_LIMIT - 1 + data[0] % 4;
    const size_t room = target - size;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string padded = data[0] & 4 ? input + "\n;" + std::string(room - 3, '-') + "\n"
                                           : ";" + std::string(room - 2, '-') + "\n" + input;
    Require(padded.size() == target);
    CheckReport(scratch, reinterpret_cast<const uint8_t*>(padded.data()), padded.size());
    return 0;
}
