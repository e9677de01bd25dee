#ifndef TOOLS_TABCHECK_READCHECK_H
#define TOOLS_TABCHECK_READCHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tabform/text/scriptsource.h"
#include "tabform/text/scripttext.h"
#include "tools/tabcheck/report.h"

// One line of the script's normalised text (comment lines included) and
// the number, counted from 1, of the line of the file where it begins.
struct NUMBEREDLINE {
    std::string text;
    int number;
};

// A script file read by TABFORM's own reader, which is watched: how the
// reading came out, the encoding, each character read as '?', where the
// text ends and where each line of the normalised text comes from.
class READCHECK {
public:
    explicit READCHECK(const std::string& path);
    READCHECK(const READCHECK&) = delete;
    READCHECK& operator=(const READCHECK&) = delete;

    // Reports the encoding read, every character that the ANSI code page
    // cannot show (with its line) and a NUL or Ctrl-Z that ends the text
    // before the file's end; or, when the reader gave no text, why.
    // Returns whether there is a text to check.
    bool Report(REPORT& report) const;

    // For a script without the definition `dialogName`: the first line
    // that comes close to one, reported.
    void ReportNearMiss(const std::string& dialogName, REPORT& report);

    // The lines of the normalised text, numbered; none without a text.
    const std::vector<NUMBEREDLINE>& Lines() const { return lines; }

    // The file's own lines up to the end of its text, as decoded, each
    // without its carriage returns: line k of the file is element k - 1.
    const std::vector<std::string>& FileLines() const { return fileLines; }

private:
    // What the reader tells while it reads.
    class HEARD final : public READWATCH {
    public:
        void Unrepresentable(std::size_t offset, uint32_t codePoint) override;
        void Decoded(const char* text, std::size_t length) override;
        void LineFrom(int16_t rawLine) override;

        bool read = false;  // bytes were read and decoded into `decoded`
        std::string decoded;
        std::vector<std::pair<std::size_t, uint32_t>> unrepresentable;  // offset, code point
        std::vector<int> origins;
    };

    void ReportNoText(REPORT& report) const;
    void ReportUnrepresentable(std::size_t textEnd, REPORT& report) const;
    void ReportEarlyEnd(std::size_t textEnd, REPORT& report) const;
    int LineAt(std::size_t offset) const;

    const std::string& path;
    HEARD heard;
    SCRIPTTEXT script;  // read with `heard` watching, so declared after it
    std::vector<NUMBEREDLINE> lines;
    std::vector<std::string> fileLines;
};

#endif
