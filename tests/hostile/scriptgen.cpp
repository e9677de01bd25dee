/*
 * Builds TABFORM scripts for the tests in two ways. Script and Profile derive everything from an
 * item's number, its kind, key and stored value, so a script and a profile made for the same
 * number of items fit together without sharing any state. LineFateScript draws its lines at random
 * from a seed through a LINEWRITER, which counts physical lines as it writes and records where
 * control lines stand and which choices they were given. Both ways take their keywords from the
 * KINDS table.
 */
#include "tests/hostile/scriptgen.h"

#include <random>
#include <stdexcept>

#include "tabform/dialog/linekinds.h"

namespace scriptgen {

// Kinds repeat every three items: 0 is an edit, 1 a check, 2 a radio, 3 an edit again. A negative
// item would index outside the table.
KIND KindOf(int item)
{
    static const KIND kinds[] = {KIND::Edit, KIND::Check, KIND::Radio};
    return kinds[item % 3];
}

std::string KeyOf(int item)
{
    return "V" + std::to_string(item);
}

int ControlsOf(KIND kind)
{
    // Edit and radio items have a label beside their field; a check box carries its own text.
    return kind == KIND::Check ? 1 : 2;
}

int ControlsOfItems(int count)
{
    int controls = 0;
    for (int item = 0; item < count; ++item)
        controls += ControlsOf(KindOf(item));
    return controls;
}

// Values that a dialog should give back unchanged. "2" selects R2, the last of the three choices
// that ItemLine writes.
std::string RoundTripValue(int item)
{
    switch (KindOf(item)) {
    case KIND::Edit:
        return "text " + std::to_string(item);
    case KIND::Check:
        return "1";
    case KIND::Radio:
        return "2";
    }
    return "";
}

namespace {

// ItemLine uses the KIND value as the index, so the order here must match the numbering of KIND.
const ITEMKIND* const KINDS[] = {&EDIT_KIND, &CHECK_KIND, &RADIO_KIND};

std::string DialogLine(int tabs)
{
    std::string line = "DIALOG|VAR=TABFORM|LABEL=Generated|OK=OK|CANCEL=Cancel";
    for (int tab = 0; tab < tabs; ++tab)
        line += "|G" + std::to_string(tab) + "=T" + std::to_string(tab);
    return line;
}

std::string ItemLine(int item, int tabs, const std::string& labelTail)
{
    const KIND kind = KindOf(item);
    std::string line = KINDS[static_cast<int>(kind)]->line.keyword;
    line += "|VAR=" + KeyOf(item) + "|LABEL=Item " + std::to_string(item) + labelTail;
    // Without tabs there is no group to name, and the modulo would divide by zero.
    if (tabs > 0)
        line += "|GROUP=" + std::to_string(item % tabs);
    if (kind == KIND::Edit)
        line += "|WIDTH=10";
    if (kind == KIND::Radio)
        line += "|R0=one|R1=two|R2=three";
    return line;
}

std::string Assemble(int tabs, int items, size_t labelExtra)
{
    const std::string crlf = "\r\n";
    std::string script = DialogLine(tabs) + crlf;
    for (int item = 0; item < items; ++item) {
        // The remainder goes to the first items, one byte each: 7 extra bytes over 3 items make 3,
        // 2 and 2.
        const size_t extra = labelExtra / items + (static_cast<size_t>(item) < labelExtra % items);
        script += ItemLine(item, tabs, std::string(extra, 'x')) + crlf;
    }
    return script + "ENDDIALOG" + crlf;
}

}  // namespace

std::string Script(int tabs, int items, size_t size)
{
    const std::string plain = Assemble(tabs, items, 0);
    if (size == 0)
        return plain;
    // Leave room for a final comment line ";" + CR LF of at least 3 bytes.
    if (plain.size() + 3 > size)
        throw std::length_error("the items do not fit the size asked for");
    const size_t spare = size - plain.size() - 3;
    // With items, the labels take all the spare bytes and the final comment is a bare ";". Without
    // items, the comment's dashes fill the script up to `size`.
    const size_t labelExtra = items > 0 ? spare : 0;
    const std::string script = Assemble(tabs, items, labelExtra);
    return script + ";" + std::string(size - script.size() - 3, '-') + "\r\n";
}

std::string Profile(int items, int tab)
{
    std::string ini = "[DEFAULT]\r\nTABFORM=" + std::to_string(tab) + "\r\n";
    for (int item = 0; item < items; ++item)
        ini += KeyOf(item) + "=" + RoundTripValue(item) + "\r\n";
    return ini;
}

namespace {

// Writes a script line by line, numbering the lines of the file.
class LINEWRITER {
public:
    // `crlf` draws from `random`, so `random` must stay declared before it.
    explicit LINEWRITER(unsigned seed) : random(seed), crlf(random() % 2 == 0) {}

    int Pick(int choices) { return static_cast<int>(random() % static_cast<unsigned>(choices)); }
    int Next() const { return line; }

    // `text` must hold no line break, or the count in `line` falls behind the file.
    void Line(const std::string& text)
    {
        script.text += text + (crlf ? "\r\n" : "\n");
        ++line;
    }

    // A control line of a kind TABFORM makes, or with `keyword`; joined
    // onto the line after it when `continued`.
    void Control(const std::string& keyword, bool continued = false)
    {
        // The number of the first physical line identifies the control and also makes its key
        // unique.
        const int first = line;
        std::vector<int>& pieces = script.controlLines[first];
        std::string text = keyword + "|VAR=V" + std::to_string(first);
        if (keyword == "RADIO") {
            std::vector<std::string>& choices = script.choicesWritten[first];
            const int count = Pick(4);
            for (int i = 0; i < count; ++i) {
                // The record keeps the choice with one backslash, while the script line gets two.
                choices.push_back("c" + std::to_string(i) + (Pick(4) == 0 ? "\\" : ""));
                // A value that ends in a backslash, written "\\", swallows
                // the field after it.
                std::string written = choices.back();
                if (written.back() == '\\')
                    written += '\\';
                text += "|R" + std::to_string(i) + "=" + written;
            }
        }
        text += "|GROUP=" + std::to_string(Pick(3));
        if (continued) {
            Line(text + "|\\");
            pieces.push_back(line);
            Line("    LABEL=L" + std::to_string(first));
        } else {
            Line(text + "|LABEL=L" + std::to_string(first));
        }
    }

    std::string Kind() { return KINDS[Pick(3)]->line.keyword; }

    // One line of any kind but the definition's own.
    void Any(bool inDefinition)
    {
        switch (Pick(10)) {
        case 0:
            Line("; comment " + std::to_string(line));
            break;
        case 1:
            Line("");
            break;
        // The control is still recorded in controlLines although the comment swallows it; the same
        // goes for the misspelt keywords below.
        case 2:  // swallows the next line
            Line("; comment \\");
            Control(Kind());
            break;
        case 3:
            Control(Pick(2) ? "EDTI" : "check");
            break;
        case 4:  // a label that ends in a backslash joins the next line
            Line(Kind() + "|VAR=J" + std::to_string(line) + "|LABEL=C:\\");
            Control(Kind());
            break;
        case 5:
            if (!inDefinition) {
                Line("DIALOG|VAR=OTHER" + std::to_string(line) + "|G0=x");
                Control(Kind());
                Line("ENDDIALOG");
                break;
            }
            [[fallthrough]];
        case 6:
            Control(Kind(), true);
            break;
        default:
            Control(Kind());
            break;
        }
    }

    // Moves the script out, so the writer must not be used afterwards.
    LINESCRIPT Done() { return std::move(script); }

private:
    std::mt19937 random;
    bool crlf;
    int line = 1;
    LINESCRIPT script;
};

}  // namespace

LINESCRIPT LineFateScript(unsigned seed)
{
    LINEWRITER writer(seed);
    for (int i = writer.Pick(3); i > 0; --i)
        writer.Any(false);
    std::string dialog = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel";
    // Counts down, so two tabs are written as G1, then G0.
    for (int tab = writer.Pick(3); tab > 0; --tab)
        dialog += "|G" + std::to_string(tab - 1) + "=T" + std::to_string(tab - 1);
    writer.Line(dialog);
    for (int i = 2 + writer.Pick(8); i > 0; --i)
        writer.Any(true);
    // About one script in six lacks ENDDIALOG. Nothing is added then, as further lines would fall
    // into the open definition.
    if (writer.Pick(6) > 0) {
        writer.Line("ENDDIALOG");
        for (int i = writer.Pick(4); i > 0; --i)
            writer.Any(false);
    }
    return writer.Done();
}

}  // namespace scriptgen
