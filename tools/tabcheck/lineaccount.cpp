#include "tools/tabcheck/lineaccount.h"

#include "tabform/dialog/linekinds.h"
#include "tabform/text/asciichar.h"
#include "tabform/text/fields.h"
#include "tabform/text/linestr.h"
#include "tools/tabcheck/showntext.h"

namespace {

std::string KeywordOf(const std::string& text)
{
    DYNSTR keyword;
    GetKeyword(LINESTR(text.c_str()), keyword);
    return keyword.Chars();
}

std::string NameOf(const std::string& text)
{
    DYNSTR name;
    GetField(LINESTR(text.c_str()), DIALOG_NAME_KEY, name);
    return name.Chars();
}

bool IsComment(const std::string& text)
{
    return !text.empty() && text[0] == ';';
}

std::string Trimmed(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsWhiteChar(text[start]))
        ++start;
    return text.substr(start);
}

// A text that TABFORM would read as a line of a kind it knows.
bool ReadsAsALine(const std::string& text)
{
    const std::string keyword = KeywordOf(text);
    return ItemKindOf(keyword.c_str()) || keyword == DIALOG_LINE.keyword
           || keyword == END_LINE.keyword;
}

std::string Quoted(const std::string& text)
{
    return '"' + ShownText(text) + '"';
}

class ACCOUNT {
public:
    ACCOUNT(const std::vector<NUMBEREDLINE>& lines, const std::vector<std::string>& fileLines,
            DEFINITIONSPAN span, const std::string& dialogName)
        : lines(lines), fileLines(fileLines), span(span), dialogName(dialogName)
    {
    }

    std::vector<UNTAKEN> Swallowed()
    {
        for (std::size_t at = 0; at < lines.size(); ++at)
            if (IsComment(lines[at].text))
                TellSwallowed(at);
        return untaken;
    }

    std::vector<UNTAKEN> Run()
    {
        for (std::size_t at = 0; at < lines.size(); ++at) {
            if (at == span.dialog || at == span.end + 1)
                other = nullptr;
            if (IsComment(lines[at].text))
                TellSwallowed(at);
            else if (at < span.dialog || at > span.end)
                TellOutside(at);
            else
                TellJoined(at, ", not as a line of its own");
        }
        return untaken;
    }

private:
    // The lines of the file after the first that make up normalised line
    // `at`: those it was continued onto, blank lines left out.
    std::vector<int> Continuations(std::size_t at) const
    {
        const int next =
            at + 1 < lines.size() ? lines[at + 1].number : static_cast<int>(fileLines.size()) + 1;
        std::vector<int> numbers;
        for (int number = lines[at].number + 1; number < next; ++number)
            if (!Trimmed(FileLine(number)).empty())
                numbers.push_back(number);
        return numbers;
    }

    const std::string& FileLine(int number) const
    {
        return fileLines[static_cast<std::size_t>(number - 1)];
    }

    void Tell(int number, std::size_t at, const std::string& why)
    {
        untaken.push_back({number, at, why});
    }

    void TellSwallowed(std::size_t at)
    {
        for (int number : Continuations(at)) {
            const std::string text = Trimmed(FileLine(number));
            if (!IsComment(text))
                Tell(number, at,
                     Quoted(text) + " is swallowed by the comment of line "
                         + std::to_string(lines[at].number)
                         + ", which ends in a backslash: not read");
        }
    }

    // `fate`: what becomes of the line they join.
    void TellJoined(std::size_t at, const std::string& fate)
    {
        for (int number : Continuations(at)) {
            const std::string text = Trimmed(FileLine(number));
            if (ReadsAsALine(text))
                Tell(number, at,
                     Quoted(text) + " continues line " + std::to_string(lines[at].number)
                         + ", which ends in a backslash: it is read as part of that line" + fate);
        }
    }

    void TellOutside(std::size_t at)
    {
        const NUMBEREDLINE& line = lines[at];
        const std::string keyword = KeywordOf(line.text);
        std::string why = Quoted(line.text);
        if (keyword == DIALOG_LINE.keyword) {
            other = &line;
            why += NameOf(line.text) == dialogName
                       ? " starts a second definition " + Quoted(dialogName)
                             + ": only the first is read"
                       : " starts another definition, " + Quoted(NameOf(line.text)) + ": not read";
        } else if (other) {
            why += " is in the definition " + Quoted(NameOf(other->text)) + " of line "
                   + std::to_string(other->number) + ": not read";
            if (keyword == END_LINE.keyword)
                other = nullptr;
        } else if (at < span.dialog) {
            why += " comes before the DIALOG line of " + Quoted(dialogName) + " (line "
                   + std::to_string(lines[span.dialog].number) + "): not read";
        } else {
            why += " comes after ENDDIALOG (line " + std::to_string(lines[span.end].number)
                   + "): not read";
        }
        Tell(line.number, at, why);
        TellJoined(at, ", which is not read either");
    }

    const std::vector<NUMBEREDLINE>& lines;
    const std::vector<std::string>& fileLines;
    const DEFINITIONSPAN span;
    const std::string& dialogName;
    const NUMBEREDLINE* other = nullptr;  // the DIALOG line of another definition we are in
    std::vector<UNTAKEN> untaken;
};

}  // namespace

std::vector<UNTAKEN> UntakenLines(const std::vector<NUMBEREDLINE>& lines,
                                  const std::vector<std::string>& fileLines, DEFINITIONSPAN span,
                                  const std::string& dialogName)
{
    return ACCOUNT(lines, fileLines, span, dialogName).Run();
}

std::vector<UNTAKEN> SwallowedLines(const std::vector<NUMBEREDLINE>& lines,
                                    const std::vector<std::string>& fileLines)
{
    return ACCOUNT(lines, fileLines, {lines.size(), lines.size()}, "").Swallowed();
}
