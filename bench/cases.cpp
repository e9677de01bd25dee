/*
 * Builds the benchmark's scripts in memory, from the sample file and from the script generator,
 * and pairs some of them with INI text. The series vary one thing at a time, bytes or controls, so
 * that growth can be fitted over them. Callers rely on the order and the names of the cases.
 */
#include "bench/cases.h"

#include <fstream>
#include <sstream>

#include "tests/hostile/scriptgen.h"

namespace {

const size_t LIMIT_BYTES = 32766;

// A value for every key of the sample, the page shown first among them.
const char SAMPLE_PROFILE[] = "[DEFAULT]\r\nTABFORM=0\r\nUSERNAME=ann\r\nEMAIL=ann@example.org\r\n"
                              "STARTUP=1\r\nLANGUAGE=1\r\nSERVER=example.com\r\nPORT=8080\r\n"
                              "PROTOCOL=2\r\nSECURE=1\r\nLOGFILE=C:\\logs\\client.log\r\n"
                              "LOGLEVEL=1\r\nCACHE=0\r\nTIMEOUT=30\r\n";

// Enough items of the generator's cycle for `controls` item controls.
int ItemsFor(int controls)
{
    // Ends at the last count that does not exceed `controls`, so the result may fall short of it
    // when one item adds several controls.
    int items = 0;
    while (scriptgen::ControlsOfItems(items + 1) <= controls)
        ++items;
    return items;
}

// `text` after comment lines that make it exactly `size` bytes.
std::string PaddedInFront(const std::string& text, size_t size)
{
    const size_t lineBytes = 80;  // ';', 78 dashes, line feed
    std::string padding;
    // The subtraction is unsigned and the last comment line takes at least two bytes, so `text`
    // must be at least two bytes shorter than `size`.
    size_t remaining = size - text.size();
    // The extra 2 leaves room for the last line's ';' and line feed. With 82 bytes to fill, one
    // full line leaves 2, an empty comment; with 81, the last line takes them all, with 79 dashes.
    while (remaining >= lineBytes + 2) {
        padding += ";" + std::string(lineBytes - 2, '-') + "\n";
        remaining -= lineBytes;
    }
    padding += ";" + std::string(remaining - 2, '-') + "\n";
    return padding + text;
}

std::string FileText(const std::string& path)
{
    // Binary, so that line ends and the byte count stay as stored. A file that cannot be opened
    // gives an empty text.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::vector<BENCHSCRIPT> StartupScripts(const std::string& samplePath)
{
    const std::string sample = FileText(samplePath);
    // bench_loading takes these two by position, as cases 0 and 1.
    std::vector<BENCHSCRIPT> scripts = {{"sample", sample, ""},
                                        {"sample-32KB", PaddedInFront(sample, LIMIT_BYTES), ""}};
    const std::vector<BENCHSCRIPT> generated = ControlScripts();
    scripts.insert(scripts.end(), generated.begin(), generated.end());
    scripts.push_back({"sample-ini", sample, SAMPLE_PROFILE});
    for (int controls : {10, 50, 100, 250})
        scripts.push_back({std::to_string(controls) + "-controls-ini",
                           scriptgen::Script(2, ItemsFor(controls)),
                           scriptgen::Profile(ItemsFor(controls), 0)});
    return scripts;
}

BENCHSCRIPT LimitScript()
{
    return {"limit", scriptgen::Script(3, 300, LIMIT_BYTES), ""};
}

std::vector<BENCHSCRIPT> ByteScripts()
{
    std::vector<BENCHSCRIPT> scripts;
    // The name rounds up to whole KB: (32766 + 1023) / 1024 gives 32.
    for (size_t bytes : {size_t(1024), size_t(8192), size_t(16384), LIMIT_BYTES})
        scripts.push_back({std::to_string((bytes + 1023) / 1024) + "KB",
                           scriptgen::Script(2, ItemsFor(10), bytes), ""});
    return scripts;
}

std::vector<BENCHSCRIPT> ControlScripts()
{
    std::vector<BENCHSCRIPT> scripts;
    // bench_phases reads the control count from a name that ends in "-controls"; the "-ini" cases
    // therefore stay out of its growth fit.
    for (int controls : {10, 50, 100, 250})
        scripts.push_back(
            {std::to_string(controls) + "-controls", scriptgen::Script(2, ItemsFor(controls)), ""});
    return scripts;
}
