#include "tools/tabcheck/scriptcheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "tabform/dialog/modaldlg.h"
#include "tabform/layout/blockbuf.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/profile/inikey.h"
#include "tabform/text/fieldlist.h"
#include "tabform/text/fields.h"
#include "tabform/text/scriptencoding.h"
#include "tools/tabcheck/fieldscan.h"
#include "tools/tabcheck/linenumbers.h"
#include "tools/tabcheck/showntext.h"
#include "tools/tabcheck/valuecheck.h"

namespace {

// A script file must be smaller than this many bytes to be read at all.
const std::size_t SCRIPT_FILE_LIMIT = 0x7FFF;

// Widths do not decide ids or pages; any fixed measure loads the same lines.
class CHECKMETRICS final : public STDMETRICS {
public:
    int16_t TextWidth(const char* text, int16_t padded) override
    {
        return static_cast<int16_t>(4 * std::char_traits<char>::length(text) + (padded ? 4 : 0));
    }
    int16_t MaxWidth() override { return 320; }
    int16_t MaxHeight() override { return 240; }
};

// One line as the loading read it, and what it made of it.
struct READLINE {
    std::string text;
    int16_t firstId;
    int16_t count;
    int number;  // in the file; 0 when it could not be told
};

// Keeps what the loading reports, in order.
class RECORDER final : public LOADWATCH {
public:
    void Passed(const LINESTR& line) override { passed.push_back(Read(line, 0, 0)); }
    void Found(const LINESTR& line) override { definition = Read(line, 0, 0); }
    void Loaded(const LINESTR& line, int16_t firstId, int16_t count) override
    {
        loaded.push_back(Read(line, firstId, count));
    }
    void Ended(const LINESTR* line) override
    {
        ended = line != nullptr;
        if (line)
            end = Read(*line, 0, 0);
    }

    // Gives every line read the number of its line in the file: the
    // loading reads the normalised lines in order, comments passed over.
    void Number(const std::vector<NUMBEREDLINE>& lines)
    {
        std::size_t next = 0;
        auto number = [&](READLINE& read) {
            for (std::size_t at = next; at < lines.size(); ++at)
                if (lines[at].text == read.text) {
                    read.number = lines[at].number;
                    next = at + 1;
                    return;
                }
        };
        for (READLINE& read : passed)
            number(read);
        number(definition);
        for (READLINE& read : loaded)
            number(read);
        if (ended)
            number(end);
    }

    std::vector<READLINE> passed;
    READLINE definition{};
    std::vector<READLINE> loaded;
    bool ended = false;
    READLINE end{};

private:
    static READLINE Read(const LINESTR& line, int16_t firstId, int16_t count)
    {
        return {line.Chars(), firstId, count, 0};
    }
};

std::string Field(const LINESTR& line, const char* key)
{
    DYNSTR value;
    GetField(line, key, value);
    return value.Chars();
}

std::string Keyword(const LINESTR& line)
{
    DYNSTR keyword;
    GetKeyword(line, keyword);
    return keyword.Chars();
}

// The keys that TABFORM looks up on a line of each kind; the numbered keys
// as far as their list is counted.
std::vector<std::string> KeysRead(const LINESTR& line, const std::string& keyword)
{
    std::vector<std::string> keys;
    std::string prefix;
    if (keyword == "DIALOG") {
        keys = {"VAR", "LABEL", "OK", "CANCEL"};
        prefix = "G";
    } else if (keyword == "EDIT") {
        keys = {"VAR", "LABEL", "WIDTH", "MAXLEN", "NOEMPTY", "GROUP"};
    } else if (keyword == "CHECK") {
        keys = {"VAR", "LABEL", "GROUP"};
    } else if (keyword == "RADIO") {
        keys = {"VAR", "LABEL", "GROUP"};
        prefix = "R";
    }
    if (!prefix.empty()) {
        FIELDLIST list(line, prefix.c_str());
        for (int16_t i = 0; i < list.Count(); ++i)
            keys.push_back(list.ItemKey(i));
    }
    return keys;
}

// The numeric keys of a control line of each kind.
std::vector<const char*> NumericKeys(const std::string& keyword)
{
    if (keyword == "EDIT")
        return {"WIDTH", "MAXLEN", "NOEMPTY", "GROUP"};
    return {"GROUP"};
}

class REPORT {
public:
    REPORT(const std::string& path, std::ostream& out) : path(path), out(out) {}

    std::ostream& Note(int number)
    {
        out << path << ':';
        if (number > 0)
            out << number << ':';
        return out << ' ';
    }
    std::ostream& Warn(int number)
    {
        ++warnings;
        return Note(number) << "warning: ";
    }
    int Warnings() const { return warnings; }

private:
    const std::string& path;
    std::ostream& out;
    int warnings = 0;
};

// A profile key already taken, and by which line.
struct KEYUSE {
    std::string key;
    int number;
    bool isDialog;
};

// A mnemonic letter shown on a page, and by which line.
struct MNEMONIC {
    char letter;
    int number;
};

class CHECKER {
public:
    CHECKER(MODALDLG& dialog, const RECORDER& lines, const std::string& dialogName, REPORT& report)
        : dialog(dialog), lines(lines), dialogName(dialogName), report(report)
    {
    }

    void Run()
    {
        CheckDefinition();
        for (const READLINE& read : lines.loaded)
            CheckLine(read);
        if (lines.ended)
            CheckUnreadKeys(lines.end, "ENDDIALOG");
        else
            report.Warn(lines.definition.number) << "no ENDDIALOG after this DIALOG line: the "
                                                    "control lines run to the end of the script\n";
    }

private:
    void CheckDefinition()
    {
        const READLINE& read = lines.definition;
        const LINESTR line(read.text.c_str());
        const int16_t tabs = dialog.TabCount();
        report.Note(read.number) << "DIALOG " << ShownText(dialogName) << ": " << tabs
                                 << (tabs == 1 ? " tab" : " tabs") << ", controls from id "
                                 << dialog.FirstItemId() << '\n';
        for (int16_t i = 0; i < tabs; ++i)
            report.Note(read.number)
                << "tab " << i << " \"" << ShownText(dialog.Tab(i).title.Chars()) << "\": id "
                << i + MODALDLG::TAB_ID_BASE << '\n';
        if (tabs == 0)
            report.Note(read.number) << "no tabs: every control on one page\n";
        const int16_t titles = FIELDLIST(line, "G").Count();
        if (titles > tabs)
            report.Warn(read.number) << titles << " tabs, but ids for " << tabs
                                     << " only: the tabs from G" << tabs << " on are left out\n";
        if (!IniKeyHoldsApart(dialogName.c_str()))
            report.Warn(read.number)
                << "the dialog's name \"" << ShownText(dialogName)
                << "\" cannot be kept apart as an INI key: the last tab may not be kept\n";
        else
            keys.push_back({dialogName, read.number, true});
        CheckUnreadKeys(read, "DIALOG");
        const std::vector<MNEMONIC> everyPage = ButtonMnemonics(line, read.number);
        for (int16_t page = 0; page < (tabs > 0 ? tabs : 1); ++page)
            mnemonics[page] = everyPage;
    }

    // OK, Cancel and the tabs stand on every page.
    std::vector<MNEMONIC> ButtonMnemonics(const LINESTR& line, int number)
    {
        std::vector<std::string> texts = {Field(line, "OK"), Field(line, "CANCEL")};
        for (int16_t i = 0; i < dialog.TabCount(); ++i)
            texts.push_back(dialog.Tab(i).title.Chars());
        std::vector<MNEMONIC> shown;
        for (const std::string& text : texts) {
            const char letter = MnemonicOf(text);
            if (!letter)
                continue;
            if (Uses(shown, letter))
                report.Warn(number) << "mnemonic " << letter << " of \"" << ShownText(text)
                                    << "\" is used twice by the buttons and tabs\n";
            shown.push_back({letter, number});
        }
        return shown;
    }

    static const MNEMONIC* Uses(const std::vector<MNEMONIC>& shown, char letter)
    {
        for (const MNEMONIC& m : shown)
            if (m.letter == letter)
                return &m;
        return nullptr;
    }

    void CheckLine(const READLINE& read)
    {
        const LINESTR line(read.text.c_str());
        const std::string keyword = Keyword(line);
        if (read.count == 0) {
            CheckDropped(read, keyword);
            return;
        }
        const int16_t page = dialog.Slot(read.firstId).page;
        const std::string var = Field(line, "VAR");
        std::ostream& note = report.Note(read.number)
                             << ShownText(keyword) << ' ' << ShownText(var) << ": ";
        if (read.count == 1)
            note << "id " << read.firstId;
        else
            note << "ids " << read.firstId << '-' << read.firstId + read.count - 1;
        note << ", page " << page << PageName(page) << '\n';

        CheckNumbers(read, line, keyword);
        CheckGroup(read, line, page);
        CheckKey(read, var);
        CheckUnreadKeys(read, keyword);
        CheckMnemonic(read, line, page);
    }

    std::string PageName(int16_t page) const
    {
        if (dialog.TabCount() == 0)
            return "";
        return " \"" + ShownText(dialog.Tab(page).title.Chars()) + '"';
    }

    void CheckDropped(const READLINE& read, const std::string& keyword)
    {
        if (keyword == "EDIT" || keyword == "CHECK" || keyword == "RADIO")
            report.Warn(read.number)
                << keyword << ' ' << ShownText(Field(LINESTR(read.text.c_str()), "VAR"))
                << ": its control ids would pass 255: the line is left out\n";
        else if (keyword == "DIALOG")
            report.Warn(read.number) << "a DIALOG line inside the definition adds nothing"
                                        " (an ENDDIALOG missing before it?)\n";
        else
            report.Warn(read.number)
                << "unknown keyword \"" << ShownText(keyword) << "\": the line adds no control\n";
    }

    void CheckNumbers(const READLINE& read, const LINESTR& line, const std::string& keyword)
    {
        DYNSTR value;
        for (const char* key : NumericKeys(keyword)) {
            if (!GetField(line, key, value))
                continue;
            if (const char* fault = NumberFault(value.Chars()))
                report.Warn(read.number) << key << '=' << ShownText(value.Chars()) << ' ' << fault
                                         << ": TABFORM reads " << GetIntField(line, key, 0) << '\n';
        }
    }

    void CheckGroup(const READLINE& read, const LINESTR& line, int16_t page)
    {
        DYNSTR value;
        if (!GetField(line, "GROUP", value))
            return;
        const int16_t group = GetIntField(line, "GROUP", 0);
        if (group == page)
            return;
        std::ostream& warn = report.Warn(read.number) << "GROUP=" << ShownText(value.Chars());
        if (dialog.TabCount() == 0)
            warn << " but the dialog has no tabs: the control goes on its one page\n";
        else
            warn << " is not a tab of the dialog: the control goes on page " << page
                 << PageName(page) << '\n';
    }

    void CheckKey(const READLINE& read, const std::string& var)
    {
        if (!IniKeyHoldsApart(var.c_str())) {
            report.Warn(read.number)
                << "VAR \"" << ShownText(var)
                << "\" cannot be kept apart as an INI key: its value may not be kept\n";
            return;
        }
        for (const KEYUSE& use : keys)
            if (IniKeysCollide(use.key.c_str(), var.c_str())) {
                std::ostream& warn = report.Warn(read.number)
                                     << "VAR \"" << ShownText(var) << "\" ";
                if (use.isDialog)
                    warn << "is the key under which the dialog keeps its last tab (line "
                         << use.number << ")\n";
                else
                    warn << "is also the key of line " << use.number
                         << ": the INI holds one value for both\n";
                return;
            }
        keys.push_back({var, read.number, false});
    }

    void CheckUnreadKeys(const READLINE& read, const std::string& keyword)
    {
        const LINESTR line(read.text.c_str());
        const std::vector<FIELD> fields = FieldsOf(line);
        std::vector<bool> taken(fields.size(), false);
        for (const std::string& key : KeysRead(line, keyword)) {
            const int at = FieldTaken(fields, key);
            if (at >= 0)
                taken[static_cast<std::size_t>(at)] = true;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (taken[i])
                continue;
            std::ostream& warn = report.Warn(read.number)
                                 << "key \"" << ShownText(fields[i].key) << "\" ";
            if (!fields[i].hasValue)
                warn << "has no '=' and is not read\n";
            else if (FieldTaken(std::vector<FIELD>(fields.begin(), fields.begin() + i),
                                fields[i].key)
                     >= 0)
                warn << "is there twice: only the first is read\n";
            else
                warn << "is not read by " << keyword << " lines\n";
        }
    }

    void CheckMnemonic(const READLINE& read, const LINESTR& line, int16_t page)
    {
        const std::string label = Field(line, "LABEL");
        const char letter = MnemonicOf(label);
        if (!letter)
            return;
        std::vector<MNEMONIC>& shown = mnemonics[page];
        if (const MNEMONIC* other = Uses(shown, letter))
            report.Warn(read.number)
                << "mnemonic " << letter << " of \"" << ShownText(label)
                << "\" is also used on page " << page << " by line " << other->number << '\n';
        else
            shown.push_back({letter, read.number});
    }

    MODALDLG& dialog;
    const RECORDER& lines;
    const std::string& dialogName;
    REPORT& report;
    std::vector<KEYUSE> keys;
    std::map<int16_t, std::vector<MNEMONIC>> mnemonics;
};

// The reader's text ends at the first NUL or Ctrl-Z byte; what follows is
// lost unless it is only white space.
void CheckEarlyEnd(const std::string& bytes, REPORT& report)
{
    const std::size_t end = bytes.find_first_of(std::string("\0\x1A", 2));
    if (end == std::string::npos)
        return;
    const std::size_t rest = bytes.find_first_not_of(" \t\n\v\f\r", end + 1);
    if (rest == std::string::npos)
        return;
    const int number = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + end, '\n'));
    report.Warn(number) << (bytes[end] == '\0' ? "a NUL" : "a Ctrl-Z")
                        << " byte ends the script here: the " << bytes.size() - end - 1
                        << " bytes after it are not read\n";
}

// The script's text as TABFORM reads it: a file in UTF-8 or UTF-16 decoded
// into the ANSI code page first, so that its lines are numbered as the
// loading reads them.
std::string TextOf(const std::string& bytes)
{
    const SCRIPTENCODING encoding = DetectEncoding(bytes.data(), bytes.size());
    if (encoding == ENCODING_ANSI)
        return bytes;
    std::string text(DecodedRoom(encoding, bytes.size()), '\0');
    text.resize(DecodeScript(bytes.data(), bytes.size(), encoding, &text[0], nullptr));
    return text;
}

// The path is UTF-8, as TABFORM carries its paths; on Windows the stream
// then opens it through the wide-character functions.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

}  // namespace

int CheckScript(const std::string& path, const std::string& dialogName, std::ostream& out)
{
    REPORT report(path, out);
    std::string bytes;
    if (!ReadFile(path, bytes)) {
        report.Note(0) << "cannot be read\n";
        return CHECK_FAILED;
    }
    if (bytes.size() >= SCRIPT_FILE_LIMIT) {
        report.Note(0) << bytes.size()
                       << " bytes: TABFORM reads no script of 32,767 bytes or more\n";
        return CHECK_FAILED;
    }

    CHECKMETRICS metrics;
    RECORDER lines;
    MODALDLG dialog(nullptr, nullptr, nullptr, path.c_str(), dialogName.c_str(), nullptr, &metrics,
                    BLOCKBUF::DefaultAllocator(), &lines);
    if (dialog.Status() == MODALDLG::NOT_FOUND) {
        report.Note(0) << "no DIALOG line with VAR=" << ShownText(dialogName)
                       << ": TABFORM shows nothing\n";
        return CHECK_FAILED;
    }
    if (dialog.Status() != MODALDLG::LOADED) {
        report.Note(0) << "out of memory while loading\n";
        return CHECK_FAILED;
    }
    const std::string text = TextOf(bytes);
    lines.Number(NumberedLines(KeptScriptBytes(text)));

    CHECKER checker(dialog, lines, dialogName, report);
    checker.Run();
    CheckEarlyEnd(text, report);
    int loaded = 0;
    for (const READLINE& read : lines.loaded)
        loaded += read.count > 0;
    report.Note(0) << loaded << (loaded == 1 ? " control line" : " control lines") << " loaded, "
                   << int(HeaderCount(dialog.Template())) << " controls in the template, "
                   << report.Warnings() << (report.Warnings() == 1 ? " warning" : " warnings")
                   << '\n';
    return report.Warnings() ? CHECK_WARNINGS : CHECK_CLEAN;
}
