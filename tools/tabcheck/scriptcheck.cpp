/*
 * Loads one dialog definition with TABFORM's own loader and tells where the result departs from
 * the script. A RECORDER listens during the loading and keeps a copy of each line with the ids it
 * was given; its Number then matches these copies to the file's lines. A CHECKER, built only after
 * that, walks the definition line, the control lines and the end line, and compares their text
 * with what the loaded dialog holds. Keys and mnemonics in use are kept from line to line, so the
 * order of the walk decides which line is warned about.
 */
#include "tools/tabcheck/scriptcheck.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "tabform/dialog/linekinds.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/tabdraw.h"
#include "tabform/layout/blockbuf.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/layout/dlgunits.h"
#include "tabform/profile/inikey.h"
#include "tabform/text/asciichar.h"
#include "tabform/text/fieldlist.h"
#include "tabform/text/fields.h"
#include "tabform/text/scriptencoding.h"
#include "tools/tabcheck/checkmetrics.h"
#include "tools/tabcheck/fieldscan.h"
#include "tools/tabcheck/lineaccount.h"
#include "tools/tabcheck/readcheck.h"
#include "tools/tabcheck/report.h"
#include "tools/tabcheck/showntext.h"
#include "tools/tabcheck/valuecheck.h"

namespace {

// One line as the loading read it, and what it made of it.
struct READLINE {
    // A copy, since the checks parse the text again after the loading is over.
    std::string text;
    int16_t firstId;
    int16_t count;
    int number;      // in the file; 0 when it could not be told
    // Places the line among those not taken; it stays 0, like `number`, when no match is found.
    std::size_t at;  // the index of the normalised line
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
    // Null means that the script ran out before an end line; `end` then holds nothing to check.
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
        // Searches from just after the last match, so equal lines are told apart by their order:
        // with the lines A, B, A, the first A read gets index 0 and the next one index 2. A line
        // without a match leaves `next` where it was, so those after it can still be found.
        auto number = [&](READLINE& read) {
            for (std::size_t at = next; at < lines.size(); ++at)
                if (lines[at].text == read.text) {
                    read.number = lines[at].number;
                    read.at = at;
                    next = at + 1;
                    return;
                }
        };
        // The order is that of the loading: lines passed before the definition, the definition,
        // its control lines, the end. Any other order would move `next` beyond lines still to be
        // numbered.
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
        return {line.Chars(), firstId, count, 0, 0};
    }
};

// The value of field `key`; empty when the line has none, or there is no
// such key (a kind that names no value or label key).
std::string Field(const LINESTR& line, const char* key)
{
    DYNSTR value;
    // A null key is not looked up at all, so callers can hand over a kind's key without testing
    // it.
    if (key)
        GetField(line, key, value);
    return value.Chars();
}

// `keyword` and the profile key of a control line, as the report names it.
std::string ItemName(const std::string& keyword, const ITEMKIND& kind, const LINESTR& line)
{
    if (!kind.named.value)
        return ShownText(keyword);
    return ShownText(keyword) + ' ' + ShownText(Field(line, kind.named.value));
}

std::string Keyword(const LINESTR& line)
{
    DYNSTR keyword;
    GetKeyword(line, keyword);
    return keyword.Chars();
}

// The kind of a line with this keyword; null for one that TABFORM reads
// nothing of.
const LINEKIND* LineKindOf(const std::string& keyword)
{
    // Control kinds are tried first; the two lines that frame a definition are not items and are
    // compared separately.
    if (const ITEMKIND* item = ItemKindOf(keyword.c_str()))
        return &item->line;
    for (const LINEKIND* kind : {&DIALOG_LINE, &END_LINE})
        if (keyword == kind->keyword)
            return kind;
    return nullptr;
}

// The keys of `list`, ended by null.
void AddKeys(std::vector<std::string>& keys, const char* const* list)
{
    for (; *list; ++list)
        keys.push_back(*list);
}

// The keys that TABFORM looks up on a line of each kind; the numbered keys
// as far as their list is counted.
std::vector<std::string> KeysRead(const LINESTR& line, const std::string& keyword)
{
    std::vector<std::string> keys;
    const LINEKIND* kind = LineKindOf(keyword);
    if (!kind)
        return keys;
    // The order counts: when two keys take the same field, CheckUnreadKeys names the one that
    // stands first here.
    AddKeys(keys, kind->keys);
    if (const ITEMKIND* item = ItemKindOf(keyword.c_str())) {
        for (const char* key : {item->named.value, item->named.label})
            if (key)
                keys.push_back(key);
        keys.push_back(TIP_KEY);
        keys.push_back(PAGE_KEY);
    }
    if (kind->listPrefix) {
        FIELDLIST list(line, kind->listPrefix);
        for (int16_t i = 0; i < list.Count(); ++i)
            keys.push_back(list.ItemKey(i));
    }
    return keys;
}

// The prefix of the numbered list of a line of this kind when `key` is one
// of its numbered keys (the prefix and a number); null otherwise.
const char* ListPrefixOf(const std::string& keyword, const std::string& key)
{
    const LINEKIND* kind = LineKindOf(keyword);
    if (!kind || !kind->listPrefix)
        return nullptr;
    const std::string prefix = kind->listPrefix;
    // The key must be longer than the prefix: all_of holds for an empty range, so the bare prefix
    // would otherwise pass as a numbered key.
    const bool numbered = key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0
                          && std::all_of(key.begin() + prefix.size(), key.end(), IsDigitChar);
    return numbered ? kind->listPrefix : nullptr;
}

// The numeric keys of a control line of each kind.
std::vector<std::string> NumericKeys(const std::string& keyword)
{
    std::vector<std::string> keys;
    if (const ITEMKIND* kind = ItemKindOf(keyword.c_str()))
        AddKeys(keys, kind->line.numericKeys);
    // Any control line may carry the page key, whatever numeric keys its own kind lists.
    keys.push_back(PAGE_KEY);
    return keys;
}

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

// Runs the checks on one loaded dialog. It holds references to the dialog, the recorder, the
// metrics, the name and the report, so these must outlive it. Run is good for one call: `told`,
// `keys` and `mnemonics` build up from line to line and are not reset.
class CHECKER {
public:
    // The range handed to UntakenLines goes from the definition's index to that of the end line,
    // or to the end of the script when there is none. RECORDER::Number sets both indexes, so it
    // must have run before.
    CHECKER(MODALDLG& dialog, const RECORDER& lines, const READCHECK& reading,
            const CHECKMETRICS& metrics, const std::string& dialogName, REPORT& report)
        : dialog(dialog), lines(lines), metrics(metrics), dialogName(dialogName), report(report),
          untaken(UntakenLines(
              reading.Lines(), reading.FileLines(),
              {lines.definition.at, lines.ended ? lines.end.at : reading.Lines().size()},
              dialogName))
    {
    }

    // The lines are told in the file's order, each line's warnings after
    // what it makes; the screen's after the last control line.
    void Run()
    {
        // Lines not taken are slotted in by index. With the definition at 4, an entry at 2 is told
        // before it and an entry at 4, which belongs to the same normalised line, after it; hence
        // the second call with `at` + 1.
        TellUntakenBefore(lines.definition.at);
        CheckDefinition();
        TellUntakenBefore(lines.definition.at + 1);
        for (const READLINE& read : lines.loaded) {
            TellUntakenBefore(read.at);
            CheckLine(read);
            TellUntakenBefore(read.at + 1);
        }
        CheckScreenFit();
        if (lines.ended)
            CheckUnreadKeys(lines.end, END_LINE.keyword);
        else
            report.Warn(lines.definition.number) << "no ENDDIALOG after this DIALOG line: the "
                                                    "control lines run to the end of the script\n";
        // The largest possible index lets through all that is left, such as entries beyond the
        // last line checked.
        TellUntakenBefore(static_cast<std::size_t>(-1));
    }

private:
    // The lines not taken that belong to normalised lines before `at`.
    void TellUntakenBefore(std::size_t at)
    {
        // `told` only moves forward, so an entry is told once and a smaller `at` than before tells
        // nothing. This needs `untaken` in ascending order of `at`.
        for (; told < untaken.size() && untaken[told].at < at; ++told)
            report.Warn(untaken[told].number) << untaken[told].why << '\n';
    }

    void CheckDefinition()
    {
        const READLINE& read = lines.definition;
        const LINESTR line(read.text.c_str());
        const int16_t tabs = dialog.TabCount();
        report.Note(read.number) << "DIALOG " << ShownText(dialogName) << ": " << tabs
                                 << (tabs == 1 ? " tab" : " tabs") << ", controls from id "
                                 << dialog.FirstItemId() << '\n';
        for (int16_t i = 0; i < tabs; ++i) {
            const std::string title = dialog.Tab(i).title.Chars();
            report.Note(read.number) << "tab " << i << " \"" << ShownText(title) << "\": id "
                                     << i + MODALDLG::TAB_ID_BASE << '\n';
            // One place fewer than the room is shown, so a title of exactly TAB_TITLE_ROOM
            // characters already loses its last one.
            if (title.size() >= TAB_TITLE_ROOM)
                report.Warn(read.number)
                    << "tab " << i << " \"" << ShownText(title) << "\" shows only the first "
                    << TAB_TITLE_ROOM - 1 << " characters of its title\n";
        }
        if (tabs == 0)
            report.Note(read.number) << "no tabs: every control on one page\n";
        // Counts the titles on the line, apart from the tabs that were made. With 12 titles and 10
        // tabs, the message names number 10 as the first left out, since the numbering starts at
        // 0.
        const int16_t titles = FIELDLIST(line, DIALOG_TAB_PREFIX).Count();
        if (titles > tabs)
            report.Warn(read.number)
                << titles << " tabs, but ids for " << tabs << " only: the tabs from "
                << DIALOG_TAB_PREFIX << tabs << " on are left out\n";
        // The dialog's key goes in before that of any control, so CheckKey meets it first and can
        // tell a clash with the last tab from a clash between two controls. A key that cannot be
        // kept apart is not entered.
        if (!IniKeyHoldsApart(dialogName.c_str()))
            report.Warn(read.number)
                << "the dialog's name \"" << ShownText(dialogName)
                << "\" cannot be kept apart as an INI key: the last tab is not saved\n";
        else
            keys.push_back({dialogName, read.number, true});
        CheckUnreadKeys(read, DIALOG_LINE.keyword);
        const std::vector<MNEMONIC> everyPage = ButtonMnemonics(line, read.number);
        // Each page starts with the letters of the buttons and tabs, so CheckMnemonic notices a
        // control that repeats one. Pages have separate lists, as the same letter may serve on two
        // of them. Without tabs there is still page 0 to fill.
        for (int16_t page = 0; page < (tabs > 0 ? tabs : 1); ++page)
            mnemonics[page] = everyPage;
    }

    // OK, Cancel and the tabs stand on every page.
    std::vector<MNEMONIC> ButtonMnemonics(const LINESTR& line, int number)
    {
        std::vector<std::string> texts = {Field(line, DIALOG_OK_KEY),
                                          Field(line, DIALOG_CANCEL_KEY)};
        for (int16_t i = 0; i < dialog.TabCount(); ++i)
            texts.push_back(dialog.Tab(i).title.Chars());
        std::vector<MNEMONIC> shown;
        for (const std::string& text : texts) {
            const char letter = MnemonicOf(text);
            if (!letter)
                continue;
            // The letter is compared before it is added, so of two texts that both give 'O' only
            // the second is warned about.
            if (Uses(shown, letter))
                report.Warn(number) << "mnemonic " << letter << " of \"" << ShownText(text)
                                    << "\" is used twice by the buttons and tabs\n";
            shown.push_back({letter, number});
        }
        return shown;
    }

    // Gives the first entry with this letter, or null. The pointer leads into `shown`, so it must
    // be used before anything is added there.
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
        // A count of 0 means that the line made no control. This has to be settled first: such a
        // line may have an unknown keyword, while the code below relies on a control kind and on a
        // valid first id.
        if (read.count == 0) {
            CheckDropped(read, keyword);
            return;
        }
        // The page is taken from the loaded control, not from the line, so it is the real one even
        // where the line asks for another; CheckGroup compares the two.
        const int16_t page = dialog.Slot(read.firstId).page;
        const ITEMKIND& kind = *ItemKindOf(keyword.c_str());
        const std::string name = ItemName(keyword, kind, line);
        std::ostream& note = report.Note(read.number) << name << ": ";
        // The last id is included in the range: 3 ids from 100 on show as 100-102.
        if (read.count == 1)
            note << "id " << read.firstId;
        else
            note << "ids " << read.firstId << '-' << read.firstId + read.count - 1;
        note << ", page " << page << PageName(page) << '\n';
        NoteChoices(read, line, kind, name);

        CheckValues(read, line, kind, keyword);
        CheckGroup(read, line, page);
        if (kind.named.value)
            CheckKey(read, kind.named.value, Unmarked(Field(line, kind.named.value).c_str()));
        CheckUnreadKeys(read, keyword);
        CheckMnemonic(read, Field(line, kind.named.label), page);
    }

    // A drop-down's entries, as the list shows them.
    void NoteChoices(const READLINE& read, const LINESTR& line, const ITEMKIND& kind,
                     const std::string& name)
    {
        if (!kind.line.listPrefix)
            return;
        FIELDLIST list(line, kind.line.listPrefix);
        std::ostream& note = report.Note(read.number) << name << ": ";
        if (list.Count() == 0)
            note << "no choices: the list is empty";
        else
            note << (list.Count() == 1 ? "1 choice" : std::to_string(list.Count()) + " choices");
        DYNSTR choice;
        // The comma goes before each entry but the first, so the entries A and B give: 2 choices
        // "A", "B". With an empty list the loop adds nothing to the message above.
        for (int16_t i = 0; i < list.Count(); ++i)
            note << (i ? ", \"" : " \"") << ShownText(list.GetItem(i, choice)) << '"';
        note << '\n';
    }

    // Every page is as high as the tallest and the dialog as wide as the
    // widest page, its tab strip or its buttons; the dialog opens centred,
    // so what a screen cannot hold is off its edges, OK and Cancel first.
    void CheckScreenFit()
    {
        const int number = lines.definition.number;
        // Without tabs, the size of the one page is found under index 0.
        const int16_t pages = dialog.TabCount() > 0 ? dialog.TabCount() : 1;
        int tallest = 0;
        int widest = 0;
        for (int16_t page = 0; page < pages; ++page) {
            tallest = std::max<int>(tallest, dialog.Tab(page).pageHeight);
            widest = std::max<int>(widest, dialog.Tab(page).pageWidth);
        }
        // What the dialog's height holds beyond its tallest page. With pages of 150 and 200 units
        // in a dialog of 230 this is 30; on a screen that holds 220, page 0 needs 180 and fits,
        // while page 1 needs 230 and is warned about.
        const int buttons = HeaderHeight(dialog.Template()) - tallest;
        for (int16_t page = 0; page < pages; ++page) {
            const TABINFO& tab = dialog.Tab(page);
            if (tab.pageHeight + buttons > metrics.RoomHeight())
                report.Warn(number)
                    << "page " << page << PageName(page) << " is " << tab.pageHeight + buttons
                    << " units high with OK and Cancel: " << ScreenHolds(metrics.RoomHeight())
                    << ", so OK and Cancel are off it" << Measured();
            if (tab.pageWidth > metrics.RoomWidth())
                report.Warn(number)
                    << "page " << page << PageName(page) << " is " << tab.pageWidth
                    << " units wide: " << ScreenHolds(metrics.RoomWidth()) << Measured();
        }
        const int width = HeaderWidth(dialog.Template());
        // Told only when no page is too wide by itself. The excess then comes from the tab strip
        // or the buttons; otherwise the warning of the wide page has already covered it.
        if (width > metrics.RoomWidth() && widest <= metrics.RoomWidth())
            report.Warn(number) << "the dialog is " << width << " units wide for its "
                                << (dialog.TabCount() > 0 ? "tab strip or buttons" : "buttons")
                                << ": " << ScreenHolds(metrics.RoomWidth()) << Measured();
    }

    std::string ScreenHolds(int units) const
    {
        return "a " + std::to_string(SCREEN_X) + 'x' + std::to_string(SCREEN_Y) + " screen at "
               + std::to_string(metrics.Dpi()) + " dpi holds " + std::to_string(units);
    }

    // Ends the report line as well, so it must come last in a message.
    std::string Measured() const { return std::string(" (") + metrics.How() + ")\n"; }

    // Brings its own leading space, so that it can directly follow a page number. It is empty
    // without tabs, where the page has no title.
    std::string PageName(int16_t page) const
    {
        if (dialog.TabCount() == 0)
            return "";
        return " \"" + ShownText(dialog.Tab(page).title.Chars()) + '"';
    }

    void CheckDropped(const READLINE& read, const std::string& keyword)
    {
        // A known control keyword that got no ids is put down to the id limit. Only after that
        // come a DIALOG line within the definition and, last, a keyword that is neither.
        if (const ITEMKIND* kind = ItemKindOf(keyword.c_str()))
            report.Warn(read.number) << ItemName(keyword, *kind, LINESTR(read.text.c_str()))
                                     << ": its control ids would pass 255: the line is left out\n";
        else if (keyword == DIALOG_LINE.keyword)
            report.Warn(read.number) << "a DIALOG line inside the definition adds nothing"
                                        " (an ENDDIALOG missing before it?)\n";
        else
            report.Warn(read.number)
                << "unknown keyword \"" << ShownText(keyword) << "\": the line adds no control\n";
    }

    // Each number that TABFORM reads otherwise than written, and each value
    // that the item takes otherwise than it asks, with what it does then.
    void CheckValues(const READLINE& read, const LINESTR& line, const ITEMKIND& kind,
                     const std::string& keyword)
    {
        // The item tells what it makes of its values before the numbers are looked at, so that the
        // warning of a faulty number can add what follows from it. A kind without such a function
        // leaves `values` empty.
        VALUES values;
        if (kind.tellValues)
            kind.tellValues(read.text.c_str(), values);
        DYNSTR value;
        std::vector<std::string> told;
        for (const std::string& key : NumericKeys(keyword)) {
            if (!GetField(line, key.c_str(), value))
                continue;
            const char* fault = NumberFault(value.Chars());
            if (!fault)
                continue;
            std::ostream& warn = report.Warn(read.number)
                                 << key << '=' << ShownText(value.Chars()) << ' ' << fault
                                 << ": TABFORM reads " << GetIntField(line, key.c_str(), 0);
            if (const VALUES::TAKEN* taken = values.Of(key))
                warn << ": " << taken->happens;
            warn << '\n';
            // Keeps the loop below from warning of this key a second time. That loop is for values
            // without a fault in their writing that the item still takes otherwise than asked.
            told.push_back(key);
        }
        for (const VALUES::TAKEN& taken : values.taken)
            if (!taken.asWritten && std::find(told.begin(), told.end(), taken.key) == told.end()) {
                GetField(line, taken.key.c_str(), value);
                report.Warn(read.number) << taken.key << '=' << ShownText(value.Chars()) << ": "
                                         << taken.happens << '\n';
            }
    }

    // What the item told of its values, in order.
    class VALUES final : public VALUETAKEN {
    public:
        struct TAKEN {
            std::string key;
            bool asWritten;
            std::string happens;
        };
        // Stores copies of the strings, so the caller's need to last only for the call.
        void Taken(const char* key, bool asWritten, const char* happens) override
        {
            taken.push_back({key, asWritten, happens});
        }
        // The first entry told for the key, or null. The pointer holds until the next call of
        // Taken.
        const TAKEN* Of(const std::string& key) const
        {
            for (const TAKEN& each : taken)
                if (each.key == key)
                    return &each;
            return nullptr;
        }
        std::vector<TAKEN> taken;
    };

    void CheckGroup(const READLINE& read, const LINESTR& line, int16_t page)
    {
        DYNSTR value;
        if (!GetField(line, PAGE_KEY, value))
            return;
        const int16_t group = GetIntField(line, PAGE_KEY, 0);
        // Nothing to tell when the page asked for is the page given. So a line that asks for page
        // 0 and stands there is not warned about, even in a dialog without tabs.
        if (group == page)
            return;
        std::ostream& warn = report.Warn(read.number)
                             << PAGE_KEY << '=' << ShownText(value.Chars());
        if (dialog.TabCount() == 0)
            warn << " but the dialog has no tabs: the control goes on its one page\n";
        else
            warn << " is not a tab of the dialog: the control goes on page " << page
                 << PageName(page) << '\n';
    }

    // The profile key `var`, the value of the line's `valueKey`.
    void CheckKey(const READLINE& read, const char* valueKey, const std::string& var)
    {
        // Such a key is not entered in `keys`, so no later line is reported as clashing with it.
        if (!IniKeyHoldsApart(var.c_str())) {
            report.Warn(read.number)
                << valueKey << " \"" << ShownText(var)
                << "\" cannot be kept apart as an INI key: its value is not read and not saved\n";
            return;
        }
        // Entries stand in the order of the file, so the one found belongs to an earlier line. A
        // clashing key is not entered again: a third control with the same key is reported against
        // the first one, not the second.
        for (const KEYUSE& use : keys)
            if (IniKeysCollide(use.key.c_str(), var.c_str())) {
                std::ostream& warn = report.Warn(read.number)
                                     << valueKey << " \"" << ShownText(var) << "\" ";
                if (use.isDialog)
                    warn << "is the key under which the dialog keeps its last tab (line "
                         << use.number
                         << "): the control takes the key, so the last tab is not read and not "
                            "saved\n";
                else
                    warn << "is also the key of line " << use.number
                         << ", which takes it: this control's value is not read and not saved\n";
                return;
            }
        keys.push_back({var, read.number, false});
    }

    // Every field that TABFORM reads under another key than its own, and
    // every field it does not read, with the reason.  A look-up takes the
    // first field whose key begins with the key looked up.
    void CheckUnreadKeys(const READLINE& read, const std::string& keyword)
    {
        const LINESTR line(read.text.c_str());
        const std::vector<FIELD> fields = FieldsOf(line);
        CheckSwallowedFields(read, line, fields);
        CheckDroppedBackslashes(read, line, fields);
        const std::vector<std::string> keysRead = KeysRead(line, keyword);
        std::vector<std::string> readAs(fields.size());  // empty: not read
        // Each key claims the field on which its look-up lands, and the first to claim a field
        // names it. Take the fields WIDTHMAX and WIDTH, with WIDTH looked up: it claims WIDTHMAX,
        // which is told as read as WIDTH, while the field WIDTH itself stays unclaimed and is told
        // as not read.
        for (const std::string& key : keysRead) {
            const int at = FieldTaken(fields, key);
            if (at >= 0 && readAs[static_cast<std::size_t>(at)].empty())
                readAs[static_cast<std::size_t>(at)] = key;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& key = fields[i].key;
            if (!readAs[i].empty() && readAs[i] == key)
                continue;
            // The first reason that fits is told, from the special to the general. In the shadowed
            // case FieldTaken has a result to give, since the field at hand matches its own key.
            // With the numbered keys 0, 1 and 3 on the line, the list counts 2, so 3 is told as
            // not read and 2 is named as the missing one.
            std::ostream& warn = report.Warn(read.number) << "key \"" << ShownText(key) << "\" ";
            if (!readAs[i].empty())
                warn << "is read as " << readAs[i] << ": keys match by their first letters\n";
            else if (!fields[i].hasValue)
                warn << "has no '=' and is not read\n";
            else if (std::find(keysRead.begin(), keysRead.end(), key) != keysRead.end())
                TellShadowed(warn, key, fields[static_cast<std::size_t>(FieldTaken(fields, key))]);
            else if (const char* prefix = ListPrefixOf(keyword, key))
                warn << "is not read: the numbered keys stop at the first one missing, " << prefix
                     << FIELDLIST(line, prefix).Count() << '\n';
            else
                warn << "is not read by " << keyword << " lines\n";
        }
    }

    // A '|' after an escaped backslash ("\\|") does not end the field: the
    // character before a separator is all that is looked at, so the text
    // after it up to the next separator becomes part of the value.
    void CheckSwallowedFields(const READLINE& read, const LINESTR& line,
                              const std::vector<FIELD>& fields)
    {
        const std::string text = line.Chars();
        std::size_t field = 0;  // the field that holds text[i]
        for (std::size_t i = 1; i < text.size(); ++i) {
            // Fields stand in the order of their starts, so a single pass keeps `field` in step
            // with `i`.
            while (field + 1 < fields.size() && fields[field + 1].start <= i)
                ++field;
            // Only a '|' that fails to end a field matters here, and none that stands before the
            // first field.
            if (text[i] != '|' || IsSeparatorAt(line, '|', static_cast<int16_t>(i))
                || fields.empty() || fields[0].start > i)
                continue;
            std::size_t backslashes = 0;
            while (backslashes < i && text[i - 1 - backslashes] == '\\')
                ++backslashes;
            // With an odd number of backslashes the last one escapes the '|' itself, which is then
            // plain text of the value. An even number, from two up, is a row of escaped
            // backslashes with a bare '|' after it.
            if (backslashes < 2 || backslashes % 2)
                continue;
            // In A=x\\|B=y the '|' stands at 5, after two backslashes. No separator follows, so
            // `end` runs to 9, and the three characters from 6 on, B=y, are told as swallowed by
            // A.
            std::size_t end = i + 1;
            while (end < text.size() && !IsSeparatorAt(line, '|', static_cast<int16_t>(end)))
                ++end;
            report.Warn(read.number)
                << '"' << ShownText(text.substr(i + 1, end - i - 1))
                << "\" is swallowed by the field \"" << ShownText(fields[field].key)
                << "\" before it: a '|' after a backslash does not end a field, though the "
                   "backslash is escaped (\"\\\\|\" reads as \"\\|\")\n";
        }
    }

    // A backslash before a character that needs none is dropped: a path
    // written with single backslashes loses them all.
    void CheckDroppedBackslashes(const READLINE& read, const LINESTR& line,
                                 const std::vector<FIELD>& fields)
    {
        const std::string text = line.Chars();
        for (const FIELD& field : fields) {
            if (!field.hasValue)
                continue;
            // The 1 steps over the '=', so `start` is the first character of the value as written,
            // still with its escapes.
            const std::size_t start = field.start + field.key.size() + 1;
            std::size_t end = start;
            while (end < text.size() && !IsSeparatorAt(line, '|', static_cast<int16_t>(end)))
                ++end;
            bool dropped = false;
            // The character after a backslash is consumed together with it, so two backslashes
            // count as one pair. In C:\dir the backslash stands before a d and is dropped, which
            // leaves C:dir; C:\\dir drops none. A backslash that ends the value has nothing after
            // it to test and does not count.
            for (std::size_t i = start; i + 1 < end; ++i)
                if (text[i] == '\\')
                    dropped |= !EscapeNeeded(text[++i]);
            if (!dropped)
                continue;
            DYNSTR value(text.substr(start, end - start).c_str());
            report.Warn(read.number)
                << "the value of \"" << ShownText(field.key) << "\" reads as \""
                << ShownText(Unescape(value))
                << "\": a backslash is dropped before any character but '|', '=' and '\\' "
                   "(write \"\\\\\" for one)\n";
        }
    }

    // Why a field of a key that is read is not: an earlier field took the
    // look-up, of the same key or of a longer one.
    static void TellShadowed(std::ostream& warn, const std::string& key, const FIELD& first)
    {
        if (first.key == key)
            warn << "is there twice: only the first is read\n";
        else
            warn << "is not read: its look-up takes \"" << ShownText(first.key)
                 << "\" before it, as keys match by their first letters\n";
    }

    void CheckMnemonic(const READLINE& read, const std::string& label, int16_t page)
    {
        const char letter = MnemonicOf(label);
        if (!letter)
            return;
        // The list already holds the letters of the buttons and tabs, under the number of the
        // DIALOG line. A repeated letter is not added, so further lines with it are pointed to its
        // first user.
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
    const CHECKMETRICS& metrics;
    const std::string& dialogName;
    REPORT& report;
    const std::vector<UNTAKEN> untaken;
    std::size_t told = 0;  // of `untaken`
    // Filled by CheckDefinition, then by CheckKey; the entries are what later control lines are
    // compared with.
    std::vector<KEYUSE> keys;
    // By page index; CheckDefinition must fill it before the first control line is checked.
    std::map<int16_t, std::vector<MNEMONIC>> mnemonics;
};

}  // namespace

int CheckScript(const std::string& path, const std::string& dialogName, std::ostream& out,
                const CHECKSCREEN& screen)
{
    REPORT report(path, out);
    READCHECK reading(path);
    // Tells what there is to say of the file itself, and whether there is a text to go on with, so
    // it comes before any loading.
    if (!reading.Report(report))
        return CHECK_FAILED;

    // The dialog is given the addresses of both, so they are declared before it and outlive it.
    CHECKMETRICS metrics(screen);
    RECORDER lines;
    MODALDLG dialog(nullptr, nullptr, nullptr, path.c_str(), dialogName.c_str(), nullptr, &metrics,
                    BLOCKBUF::DefaultAllocator(), &lines);
    // No definition was found, so there is nothing to number or to walk. The swallowed lines are
    // sought in the whole script instead, since the DIALOG line asked for may be among them.
    if (dialog.Status() == MODALDLG::NOT_FOUND) {
        for (const UNTAKEN& line : SwallowedLines(reading.Lines(), reading.FileLines()))
            report.Warn(line.number) << line.why << '\n';
        reading.ReportNearMiss(dialogName, report);
        report.Note(0) << "no " << DIALOG_LINE.keyword << " line with " << DIALOG_NAME_KEY << '='
                       << ShownText(dialogName) << ": TABFORM shows no dialog\n";
        return CHECK_FAILED;
    }
    if (dialog.Status() != MODALDLG::LOADED) {
        report.Note(0) << "out of memory while loading\n";
        return CHECK_FAILED;
    }
    // Has to stand between the loading, which fills `lines`, and the CHECKER, whose constructor
    // already uses the indexes set here.
    lines.Number(reading.Lines());

    CHECKER checker(dialog, lines, reading, metrics, dialogName, report);
    checker.Run();
    int loaded = 0;
    // Dropped lines are recorded too, with a count of 0, and are left out of the sum.
    for (const READLINE& read : lines.loaded)
        loaded += read.count > 0;
    report.Note(0) << loaded << (loaded == 1 ? " control line" : " control lines") << " loaded, "
                   << int(HeaderCount(dialog.Template())) << " controls in the template, "
                   << report.Warnings() << (report.Warnings() == 1 ? " warning" : " warnings")
                   << '\n';
    // Notes leave the result as it is; a single warning changes it.
    return report.Warnings() ? CHECK_WARNINGS : CHECK_CLEAN;
}
