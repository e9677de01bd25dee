/*
 * Builds a script, and the INI text that goes with it, from item numbers alone, so the same
 * arguments give the same bytes. The remainder of an item's number by three picks its kind, and
 * its key, script line, control count and stored value follow from that, which keeps script and
 * profile in step without shared state. Script assembles the text once to measure it and again
 * with longer labels when an exact size is wanted.
 */
#include "tests/hostile/scriptgen.h"

#include <stdexcept>

#include "tabform/dialog/linekinds.h"

namespace scriptgen {

KIND KindOf(int item)
{
    // Item numbers must not be negative, as the remainder is the index: item 4 gives 1, a check
    // box.
    static const KIND kinds[] = {KIND::Edit, KIND::Check, KIND::Radio};
    return kinds[item % 3];
}

std::string KeyOf(int item)
{
    return "V" + std::to_string(item);
}

int ControlsOf(KIND kind)
{
    return kind == KIND::Check ? 1 : 2;
}

int ControlsOfItems(int count)
{
    int controls = 0;
    for (int item = 0; item < count; ++item)
        controls += ControlsOf(KindOf(item));
    return controls;
}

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

// Indexed by the value of KIND, so the order must be that of the enum.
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
    // Items go round the tabs in turn: with 3 tabs, item 4 lands on page 1. Without tabs the field
    // is left out, which also avoids a remainder by zero.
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
        // The first items take one more character each until the remainder is used up: 8 over 3
        // items gives 3, 3 and 2. With no items the loop body, and so the division, is never
        // reached.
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
    // With items, the labels take up all the spare bytes and the last line is a bare ";". Without
    // any, the dashes of that line fill the space instead.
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

}  // namespace scriptgen
