#include "tools/tabcheck/readcheck.h"

#include <algorithm>
#include <cstdio>

#include "tabform/dialog/nearmiss.h"
#include "tabform/text/asciichar.h"
#include "tabform/text/linestr.h"
#include "tabform/text/nearname.h"
#include "tabform/text/normalise.h"
#include "tabform/text/pathkind.h"
#include "tabform/text/scriptencoding.h"
#include "tools/tabcheck/showntext.h"

namespace {

// What the decoder puts where the bytes form no character.
const uint32_t NO_CHARACTER = 0xFFFD;

const char* EncodingName(SCRIPTENCODING encoding)
{
    switch (encoding) {
    case ENCODING_UTF8:
        return "UTF-8, no byte order mark";
    case ENCODING_UTF8_MARK:
        return "UTF-8, byte order mark";
    case ENCODING_UTF16LE:
        return "UTF-16 LE, byte order mark";
    case ENCODING_UTF16BE:
        return "UTF-16 BE, byte order mark";
    case ENCODING_ANSI:
        break;
    }
    return "the ANSI code page";
}

// Asked only after the reader has called the file missing, so even a regular file found here needs
// a cause to report.
const char* MissingCause(PATHKIND kind)
{
    switch (kind) {
    case PATH_FOLDER:
        return "a folder, not a file";
    case PATH_DEVICE:
        return "a device or a pipe, not a file";
    case PATH_FILE:
        return "a file whose size the system does not give";
    case PATH_MISSING:
        break;
    }
    return "not found";
}

// A file beside a missing script whose name looks like the script's.
std::string NearNameNote(const std::string& path)
{
    const std::string nearName = NearNameBeside(path);
    if (nearName.empty())
        return std::string();
    return "; beside it stands \"" + nearName
           + "\", which is not the script's name (an extension that Windows hides, or blanks "
             "or dots at its end): rename it";
}

// At least four hex digits are shown: 0x41 gives U+0041, 0x1F600 gives U+1F600. U+FFFD can stand
// in the file itself or come from the decoder, so its text names both.
std::string CodePoint(uint32_t codePoint)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return codePoint == NO_CHARACTER ? std::string(text) + " (or bytes that form no character)"
                                     : text;
}

// The lines of a normalised text, each with the number of the file's line
// it begins on.
std::vector<NUMBEREDLINE> Numbered(const char* text, const std::vector<int>& origins)
{
    std::vector<NUMBEREDLINE> lines;
    if (!text)
        return lines;
    const std::string normalised = text;
    // The number of origins ends the loop, not the text, so a final line feed adds no empty line:
    // "A\nB\n" with two origins gives A and B.
    for (std::size_t start = 0; lines.size() < origins.size();) {
        const std::size_t end = std::min(normalised.find('\n', start), normalised.size());
        lines.push_back({normalised.substr(start, end - start), origins[lines.size()]});
        start = end + 1;
    }
    return lines;
}

// The lines of a decoded text up to where the reader's text ends, each
// without its carriage returns, which the reader drops.
std::vector<std::string> LinesBefore(const std::string& decoded, std::size_t textEnd)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < textEnd; ++i) {
        if (decoded[i] == '\n')
            lines.emplace_back();
        else if (decoded[i] != '\r')
            lines.back() += decoded[i];
    }
    return lines;
}

}  // namespace

void READCHECK::HEARD::Unrepresentable(std::size_t offset, uint32_t codePoint)
{
    unrepresentable.emplace_back(offset, codePoint);
}

// `read` is set even if the reader then refuses the text; by it ReportNoText tells a text too long
// once decoded from a file too large to be read.
void READCHECK::HEARD::Decoded(const char* text, std::size_t length)
{
    read = true;
    decoded.assign(text, length);
}

void READCHECK::HEARD::LineFrom(int16_t rawLine)
{
    origins.push_back(rawLine);
}

READCHECK::READCHECK(const std::string& path)
    : path(path), script(nullptr, path.c_str(), nullptr, &heard),
      lines(Numbered(script.Text(), heard.origins)),
      fileLines(
          LinesBefore(heard.decoded, ScriptTextEnd(heard.decoded.data(), heard.decoded.size())))
{
}

bool READCHECK::Report(REPORT& report) const
{
    if (heard.read)
        report.Note(0) << "read as " << EncodingName(script.ReadResult().encoding) << '\n';
    if (script.ReadResult().outcome != READ_DONE) {
        ReportNoText(report);
        return false;
    }
    const std::size_t textEnd = ScriptTextEnd(heard.decoded.data(), heard.decoded.size());
    ReportUnrepresentable(textEnd, report);
    ReportEarlyEnd(textEnd, report);
    return true;
}

void READCHECK::ReportNoText(REPORT& report) const
{
    std::ostream& note = report.Note(0);
    switch (script.ReadResult().outcome) {
    case READ_MISSING:
        note << MissingCause(KindOfPath(path))
             << (KindOfPath(path) == PATH_MISSING ? NearNameNote(path) : "") << '\n';
        break;
    case READ_TOO_LARGE:
        if (heard.read)
            note << "more than " << MAX_SCRIPT_LENGTH
                 << " characters in the ANSI code page: TABFORM reads no script that long\n";
        else
            note << SCRIPT_FILE_LIMIT << " bytes or more: TABFORM reads no script that large\n";
        break;
    case READ_UNREADABLE:
        note << "cannot be opened or read\n";
        break;
    default:  // READ_NO_MEMORY
        note << "not enough memory to read it\n";
        break;
    }
}

// One warning for each line that holds such characters, naming each in
// turn; those after the end of the text are not read at all.  The lines
// are counted as the offsets grow, once over the text.  A letter that the
// reading marked is shown as written (a key still holds '?' for it); a
// '?' stands for the others (bytes that form no character, or every
// letter of a text too long with its marks).
void READCHECK::ReportUnrepresentable(std::size_t textEnd, REPORT& report) const
{
    struct FOUND {
        int line;
        uint32_t codePoint;
        bool shown;
    };
    std::vector<FOUND> found;
    std::size_t counted = 0;
    int line = 1;
    for (const auto& [offset, codePoint] : heard.unrepresentable) {
        if (offset >= textEnd)
            break;
        for (; counted < offset; ++counted)
            line += heard.decoded[counted] == '\n';
        found.push_back({line, codePoint, heard.decoded[offset] == LETTER_MARK});
    }
    for (std::size_t i = 0; i < found.size();) {
        const FOUND& first = found[i];
        std::string names;
        std::size_t count = 0;
        for (; i < found.size() && found[i].line == first.line && found[i].shown == first.shown;
             ++i, ++count)
            names += (count ? " " : "") + CodePoint(found[i].codePoint);
        std::ostream& warn = report.Warn(first.line) << names << (count == 1 ? " is" : " are")
                                                     << " not in the ANSI code page: ";
        if (first.shown)
            warn << "TABFORM shows " << (count == 1 ? "it" : "them")
                 << " as written, but a key holds '?' for " << (count == 1 ? "it\n" : "each\n");
        else
            warn << "TABFORM reads '?' for " << (count == 1 ? "it\n" : "each\n");
    }
}

// The reader's text ends at a NUL or Ctrl-Z; what follows is lost unless
// it is only white space.
void READCHECK::ReportEarlyEnd(std::size_t textEnd, REPORT& report) const
{
    const std::string& text = heard.decoded;
    // The size is tested first because the search starts one past the ending character, which
    // would lie beyond the text if nothing ended it early. With 10 characters and a NUL at index
    // 4, the last 5 are reported as lost.
    if (textEnd == text.size()
        || std::all_of(text.begin() + static_cast<std::ptrdiff_t>(textEnd) + 1, text.end(),
                       IsWhiteChar))
        return;
    report.Warn(LineAt(textEnd)) << (text[textEnd] == '\0' ? "a NUL" : "a Ctrl-Z")
                                 << " ends the script here: the " << text.size() - textEnd - 1
                                 << " characters after it are not read\n";
}

void READCHECK::ReportNearMiss(const std::string& dialogName, REPORT& report)
{
    LINESTR line;
    if (!FindNearMiss(script, dialogName.c_str(), line))
        return;
    const std::string text = line.Chars();
    // FindNearMiss gives the line's text without its number, so the first line with equal text
    // supplies it; without a match the note is about the whole script.
    const auto numbered = std::find_if(lines.begin(), lines.end(),
                                       [&](const NUMBEREDLINE& l) { return l.text == text; });
    report.Note(numbered == lines.end() ? 0 : numbered->number)
        << '"' << ShownText(text)
        << "\" comes close, but the keyword and the name must match exactly, letter case and "
           "blanks included\n";
}

// The lines of the decoded text are the file's: decoding keeps every line
// feed, and the byte rules only take out what comes after the text's end.
int READCHECK::LineAt(std::size_t offset) const
{
    // Line feeds before the offset are counted, so a character that is itself a line feed belongs
    // to the line it ends.
    const auto begin = heard.decoded.begin();
    return 1
           + static_cast<int>(std::count(begin, begin + static_cast<std::ptrdiff_t>(offset), '\n'));
}
