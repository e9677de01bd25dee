// The items against real controls: each test opens a dialog made from the
// item's own records, attaches the item and drives the controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "tabform/dialog/linekinds.h"
#include "tabform/items/checkitem.h"
#include "tabform/items/edititem.h"
#include "tabform/items/radioitem.h"
#include "tests/support/casename.h"
#include "tests/support/fixedmetrics.h"
#include "tests/support/memprofile.h"
#include "tests/support/records.h"
#include "win16/command.h"

namespace {

// Checks what edit, check and choice items show, accept and save when real Win32 controls stand
// behind them. A test fills the profile, builds an item from its line of text and calls Open,
// which turns the item's records into a template, creates the dialog and hands the item its window
// table. From then on, changes in the controls come back as WM_COMMAND through the dialog
// procedure into the item's Command. Save writes the outcome to the profile, where the test reads
// it. The fixture owns the profile, the metrics and the dialog, and the items work with pointers
// to the first two.
const int16_t FIRST_ID = 10;
// The window table handed to an item covers the ids 0 ... 255, as the
// dialog's does.
const int WINDOW_TABLE_SIZE = 256;

// A Win32 dialog template in memory, written field by field: DLGTEMPLATE,
// then one DWORD-aligned DLGITEMTEMPLATE per control.
class WIN32TEMPLATE {
public:
    explicit WIN32TEMPLATE(const std::vector<RECORD>& controls)
    {
        // DS_SETFONT tells the system that a point size and a typeface follow the caption; without
        // it those words would be read as the first control. WS_VISIBLE is absent, so the dialog
        // stays hidden during the tests.
        Long(WS_POPUP | WS_CAPTION | DS_SETFONT);  // style
        Long(0);                                   // extended style
        // The system reads this many controls, so the count must match what the loop over the
        // controls appends.
        Word(static_cast<WORD>(controls.size()));  // cdit
        Word(0);                                   // x
        Word(0);                                   // y
        Word(300);                                 // cx
        Word(200);                                 // cy
        Word(0);                                   // no menu
        Word(0);                                   // the dialog class
        Word(0);                                   // no caption
        Word(8);                                   // font point size
        // The test for the end comes after the write, so the terminating zero goes in too. The
        // name takes 13 + 1 words, which brings the header to 27 words. Widening character by
        // character is enough because the name is ASCII.
        for (const char* c = "MS Sans Serif";; ++c) {
            Word(static_cast<WORD>(*c));
            if (!*c)
                break;
        }
        for (const RECORD& control : controls)
            Add(control);
    }
    // The pointer leads into the vector, so it is valid only while this object lives.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }

private:
    void Add(const RECORD& control)
    {
        // An odd number of words means the next DWORD boundary is one word away. The header's 27
        // words are padded to 28, and a control takes 13 words, so the second one starts at 42
        // instead of 41.
        if (words.size() % 2)
            Word(0);  // DWORD alignment
        Long(control.style);
        Long(0);  // extended style
        Word(static_cast<WORD>(control.x));
        Word(static_cast<WORD>(control.y));
        Word(static_cast<WORD>(control.cx));
        Word(static_cast<WORD>(control.cy));
        Word(static_cast<WORD>(control.id));
        Word(0xFFFF);  // predefined class by its atom
        Word(control.classCode);
        // Labels and field texts that the tests read later therefore come from the item, not from
        // the template.
        Word(0);  // empty text
        Word(0);  // no creation data
    }
    void Word(WORD w) { words.push_back(w); }
    void Long(DWORD d)
    {
        // The low word goes first, the order in which a little-endian DWORD lies in memory.
        Word(LOWORD(d));
        Word(HIWORD(d));
    }

    std::vector<WORD> words;
};

// Hands the commands of the item's controls to the item, packed as Win16 had
// them: the id and the notification code.
INT_PTR CALLBACK ItemDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam is the item that Open passed at creation. It is kept before Open calls Attach, so
    // notifications that Attach itself causes already reach the item.
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(window, DWLP_USER, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        auto* item = reinterpret_cast<DLGITEM*>(::GetWindowLongPtrA(window, DWLP_USER));
        const win16::COMMAND16 command = win16::UnpackCommand(wParam, lParam);
        // The pointer is still null for commands sent before WM_INITDIALOG. Ids below FIRST_ID
        // cannot be the item's, since Open has it number its controls from there.
        if (item && command.id >= FIRST_ID)
            return item->Command(static_cast<int16_t>(command.id), command.code);
    }
    return FALSE;
}

// Googletest builds a new fixture for each test, so no stored value or window handle passes from
// one test to the next.
class LiveItem : public testing::Test {
protected:
    void TearDown() override
    {
        // The handle is null when creation failed or when the test has destroyed its dialog
        // itself.
        if (dialog)
            ::DestroyWindow(dialog);
    }

    void Open(DLGITEM& item)
    {
        BLOCKBUF records;
        item.AddItems(FIRST_ID, records, 4, 4);
        // A local is enough, because the template is read during the creation call.
        const WIN32TEMPLATE form(RecordsOf(records));
        dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), form.Get(), nullptr,
                                              ItemDialogProc, reinterpret_cast<LPARAM>(&item));
        // A failure leaves Open here, before the item could be attached to a table without
        // windows.
        ASSERT_NE(nullptr, dialog);
        // Ids without a control give null. Every entry is written again, so a second Open in the
        // same test leaves no handle of the earlier dialog behind.
        for (int id = 0; id < WINDOW_TABLE_SIZE; ++id)
            windows[id] = ::GetDlgItem(dialog, id);
        item.Attach(windows);
    }

    std::string Text(int id)
    {
        // The buffer starts zeroed, so a missing control reads as empty text. Texts of 4096
        // characters or more would be cut.
        std::vector<char> buffer(4096);
        ::GetDlgItemTextA(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }
    // Replaces the whole text at once, which the control's typing limit does not prevent. The edit
    // control sends EN_CHANGE during this call, so the item has already accepted or refused the
    // text when it returns.
    void Type(int id, const std::string& text) { ::SetDlgItemTextA(dialog, id, text.c_str()); }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendDlgItemMessageA(dialog, id, message, wParam, lParam);
    }

    FIXEDMETRICS metrics;
    MEMPROFILE profile;
    HWND dialog = nullptr;
    HWND windows[WINDOW_TABLE_SIZE] = {};
};

// An edit item that refuses texts holding a digit.
class NODIGITITEM final : public EDITITEM {
public:
    using EDITITEM::EDITITEM;
    // Returns 0 at the first digit and 1 otherwise, so an empty text is accepted. The cast keeps
    // characters above 0x7F from reaching isdigit as negative values, for which it is undefined.
    int16_t AcceptText(const char* text) override
    {
        for (; *text; ++text)
            if (std::isdigit(static_cast<unsigned char>(*text)))
                return 0;
        return 1;
    }
};

const int LABEL = FIRST_ID;
// The field has the second id even when the line has no LABEL; the tests with a bare
// "EDIT|VAR=NAME" rely on that.
const int FIELD = FIRST_ID + 1;

TEST_F(LiveItem, EditShowsALongerStoredTextWholeAndLimitsOnlyTyping)
{
    profile.values["NAME"] = "12345678";
    EDITITEM item("EDIT|VAR=NAME|LABEL=Name:|MAXLEN=5", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    EXPECT_EQ("Name:", Text(LABEL));
    EXPECT_EQ("12345678", Text(FIELD));
    EXPECT_EQ(5, Send(FIELD, EM_GETLIMITTEXT));

    // Puts the caret behind the eighth character, so an accepted Z would be appended. With 8
    // characters against a limit of 5, the control has no room for it.
    Send(FIELD, EM_SETSEL, 8, 8);
    // WM_CHAR takes the control's typing path, where the limit applies; Type would bypass it.
    Send(FIELD, WM_CHAR, 'Z', 1);
    EXPECT_EQ("12345678", Text(FIELD));
    item.Save();
    EXPECT_EQ("12345678", profile["NAME"]);
}

TEST_F(LiveItem, EditWithoutMaxLenKeepsTheControlsLimit)
{
    EDITITEM item("EDIT|VAR=NAME", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    // The control's default limit is its own affair, so the test asks only for more than the 5 set
    // in the test above.
    EXPECT_GT(Send(FIELD, EM_GETLIMITTEXT), 5);
    EXPECT_EQ("", Text(FIELD));
}

TEST_F(LiveItem, EditFollowsEveryChangeAndReadsLongTextsWhole)
{
    EDITITEM item("EDIT|VAR=NAME", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    // Around the first room of 100 characters and its doublings.
    for (size_t length : {0u, 98u, 99u, 100u, 150u, 199u, 200u, 1000u}) {
        // The lengths sit on both sides of 100 and 200, so a terminating zero that is left out of
        // the count would show. 1000 needs several doublings in one read.
        const std::string text(length, 'q');
        Type(FIELD, text);
        item.Save();
        EXPECT_EQ(text, profile["NAME"]) << "length " << length;
    }
}

TEST_F(LiveItem, EditAnswersOnlyChangeNotifications)
{
    EDITITEM item("EDIT|VAR=NAME", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    // Calls Command directly, so the notification code is the only thing that differs between the
    // three calls.
    EXPECT_EQ(1, item.Command(FIELD, EN_CHANGE));
    EXPECT_EQ(0, item.Command(FIELD, EN_SETFOCUS));
    EXPECT_EQ(0, item.Command(FIELD, EN_UPDATE));
}

TEST_F(LiveItem, RefusedTextIsReplacedByTheLastAcceptedOne)
{
    profile.values["CODE"] = "a1";
    NODIGITITEM item("EDIT|VAR=CODE", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    // The stored text is refused: the field starts empty.
    EXPECT_EQ("", Text(FIELD));

    Type(FIELD, "abc");
    EXPECT_EQ("abc", Text(FIELD));
    // AcceptText stops at the 1 and returns 0, and the field goes back to "abc", the text accepted
    // just before.
    Type(FIELD, "ab1");
    EXPECT_EQ("abc", Text(FIELD));
    item.Save();
    EXPECT_EQ("abc", profile["CODE"]);
}

TEST_F(LiveItem, NoEmptyRefusesOkWhileTheFieldIsEmpty)
{
    EDITITEM item("EDIT|VAR=NAME|NOEMPTY=1", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    // Nothing is stored, so the field starts empty. The later calls show that Validate follows the
    // field's current text in both directions.
    EXPECT_EQ(0, item.Validate());
    Type(FIELD, "x");
    EXPECT_NE(0, item.Validate());
    Type(FIELD, "");
    EXPECT_EQ(0, item.Validate());
}

TEST_F(LiveItem, EmptyFieldIsSavedAsEmptyText)
{
    profile.values["NAME"] = "old";
    EDITITEM item("EDIT|VAR=NAME", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    Type(FIELD, "");
    // Without NOEMPTY an empty field passes, and Save then overwrites "old" instead of keeping it.
    EXPECT_NE(0, item.Validate());
    item.Save();
    EXPECT_EQ("", profile["NAME"]);
}

TEST_F(LiveItem, ItemWithoutVarUsesTheEmptyKey)
{
    profile.values[""] = "kept";
    EDITITEM item("EDIT|LABEL=x", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    EXPECT_EQ("kept", Text(FIELD));
}

// What is saved is the state of the box, not the stored text: "5" checks the box, which
// BM_GETCHECK reports as 1, and Save writes "1".
struct CHECKCASE {
    const char* stored;  // null: nothing stored
    LRESULT shown;
    const char* saved;
};

class LiveCheck : public LiveItem, public testing::WithParamInterface<CHECKCASE> {};

TEST_P(LiveCheck, StoredValueSetsTheBoxAndSaveWritesItsState)
{
    const CHECKCASE& c = GetParam();
    // Skipping the assignment leaves the key absent, which is a different case from an empty
    // value.
    if (c.stored)
        profile.values["OPT"] = c.stored;
    CHECKITEM item("CHECK|VAR=OPT|LABEL=Enable option", CHECK_KIND.named, &profile, &metrics);
    Open(item);
    // A check box carries its label as its own text, so the item's first id is the box itself.
    EXPECT_EQ("Enable option", Text(FIRST_ID));
    EXPECT_EQ(c.shown, Send(FIRST_ID, BM_GETCHECK));
    item.Save();
    EXPECT_EQ(c.saved, profile["OPT"]);
}

INSTANTIATE_TEST_SUITE_P(Values, LiveCheck,
                         testing::Values(CHECKCASE{nullptr, BST_UNCHECKED, "0"},
                                         CHECKCASE{"0", BST_UNCHECKED, "0"},
                                         CHECKCASE{"1", BST_CHECKED, "1"},
                                         CHECKCASE{"5", BST_CHECKED, "1"},
                                         CHECKCASE{"-1", BST_CHECKED, "1"}));

TEST_F(LiveItem, CheckBoxSavesTheStateTheUserLeftItIn)
{
    CHECKITEM item("CHECK|VAR=OPT|LABEL=Enable", CHECK_KIND.named, &profile, &metrics);
    Open(item);
    // BM_CLICK acts like a mouse click and finishes before returning. The box starts unchecked, so
    // the first click gives "1" and the second "0"; saving twice shows that Save reads the state
    // afresh.
    Send(FIRST_ID, BM_CLICK);
    item.Save();
    EXPECT_EQ("1", profile["OPT"]);
    Send(FIRST_ID, BM_CLICK);
    item.Save();
    EXPECT_EQ("0", profile["OPT"]);
}

struct CHOICECASE {
    const char* stored;
    LRESULT shown;
};

class LiveChoice : public LiveItem, public testing::WithParamInterface<CHOICECASE> {};

TEST_P(LiveChoice, StoredIndexSelectsAChoiceOrTheFirst)
{
    const CHOICECASE& c = GetParam();
    if (c.stored)
        profile.values["MODE"] = c.stored;
    RADIOITEM item("RADIO|VAR=MODE|LABEL=Mode:|R0=Fast|R1=Safe|R2=Off", RADIO_KIND.named, &profile,
                   &metrics);
    Open(item);
    EXPECT_EQ("Mode:", Text(LABEL));
    EXPECT_EQ(c.shown, Send(FIELD, CB_GETCURSEL));
    item.Save();
    // Save writes the index shown, so an unusable stored value is replaced: "3" with choices 0 to
    // 2 selects 0 and is saved as "0".
    EXPECT_EQ(std::to_string(c.shown), profile["MODE"]);
}

// "3" is one past the last choice, and "40000" is more than an int16_t can hold.
INSTANTIATE_TEST_SUITE_P(Values, LiveChoice,
                         testing::Values(CHOICECASE{nullptr, 0}, CHOICECASE{"0", 0},
                                         CHOICECASE{"2", 2}, CHOICECASE{"3", 0},
                                         CHOICECASE{"-1", 0}, CHOICECASE{"40000", 0}));

std::vector<std::string> Choices(HWND dialog, int id)
{
    std::vector<std::string> texts;
    // A missing control answers 0 and an error is negative; either way the loop does not run and
    // the result is empty.
    const LRESULT count = ::SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXT is given no buffer size, so the choices in these tests must stay below 256
        // characters.
        char text[256] = "";
        ::SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

TEST_F(LiveItem, ChoicesAreListedInKeyOrderUnescaped)
{
    // The line holds A\|B, where the backslash makes the bar part of the text. R3 is absent, so
    // the list ends before R4. Sorting would put "A|B" first, and the saved index would no longer
    // match the key's number.
    RADIOITEM item("RADIO|VAR=MODE|R0=Zeta|R1=A\\|B|R2=Beta|R4=Gone", RADIO_KIND.named, &profile,
                   &metrics);
    Open(item);
    EXPECT_EQ((std::vector<std::string>{"Zeta", "A|B", "Beta"}), Choices(dialog, FIELD));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the item is not told of this choice and Save has to
    // find it in the control.
    Send(FIELD, CB_SETCURSEL, 2);
    item.Save();
    EXPECT_EQ("2", profile["MODE"]);
}

TEST_F(LiveItem, ListWithoutChoicesHasNoSelectionAndSavesMinusOne)
{
    profile.values["MODE"] = "1";
    RADIOITEM item("RADIO|VAR=MODE|LABEL=Mode:", RADIO_KIND.named, &profile, &metrics);
    Open(item);
    EXPECT_TRUE(Choices(dialog, FIELD).empty());
    // CB_ERR is -1, the value saved below. A missing control would answer 0, so this also proves
    // that the list exists.
    EXPECT_EQ(CB_ERR, Send(FIELD, CB_GETCURSEL));
    item.Save();
    EXPECT_EQ("-1", profile["MODE"]);
}

// DEFAULT is what a control shows while nothing is stored under its key;
// any stored value wins, an empty one too, and Save stores what is shown.
struct DEFAULTCASE {
    const char* what;
    const char* line;
    const char* stored;  // null: nothing stored
    // A string for all three kinds, so numbers from check boxes and lists are compared in their
    // decimal form.
    std::string shown;   // the field's text, the box's check state or the list's choice
    const char* saved;
};

class LiveDefault : public LiveItem, public testing::WithParamInterface<DEFAULTCASE> {};

TEST_P(LiveDefault, ShowsTheDefaultOnlyWhileNothingIsStored)
{
    const DEFAULTCASE& c = GetParam();
    if (c.stored)
        profile.values["V"] = c.stored;
    const std::string line = c.line;
    // The kind is the word before the first bar, "EDIT" in "EDIT|VAR=V". The result is compared by
    // address below to choose which control to read.
    const ITEMKIND* kind = ItemKindOf(line.substr(0, line.find('|')).c_str());
    // The unique_ptr owns the item that MakeItem returns and keeps it until the end of the test.
    std::unique_ptr<DLGITEM> item(MakeItem(*kind, c.line, &profile, &metrics, nullptr));
    Open(*item);
    std::string shown;
    if (kind == &EDIT_KIND)
        shown = Text(FIELD);
    else if (kind == &CHECK_KIND)
        shown = std::to_string(Send(FIRST_ID, BM_GETCHECK));
    else
        shown = std::to_string(Send(FIELD, CB_GETCURSEL));
    EXPECT_EQ(c.shown, shown);
    item->Save();
    EXPECT_EQ(c.saved, profile["V"]);
}

const char EDIT_DEFAULT[] = "EDIT|VAR=V|DEFAULT=Ann Smith";
const char CHECK_DEFAULT[] = "CHECK|VAR=V|DEFAULT=1";
// The default 2 differs from the fallback 0 and from the stored "1", so the choice shown tells
// where it came from: nothing stored gives 2, an empty value 0 and "1" gives 1.
const char RADIO_DEFAULT[] = "RADIO|VAR=V|R0=a|R1=b|R2=c|DEFAULT=2";

INSTANTIATE_TEST_SUITE_P(
    Values, LiveDefault,
    testing::Values(
        DEFAULTCASE{"EditNothingStored", EDIT_DEFAULT, nullptr, "Ann Smith", "Ann Smith"},
        DEFAULTCASE{"EditEmptyStored", EDIT_DEFAULT, "", "", ""},
        DEFAULTCASE{"EditStored", EDIT_DEFAULT, "Bob", "Bob", "Bob"},
        DEFAULTCASE{"EditEmptyDefault", "EDIT|VAR=V|DEFAULT=", nullptr, "", ""},
        // The script's text (code page 1252), the field's and the profile's
        // UTF-8.
        DEFAULTCASE{"EditDefaultBeyondAscii", "EDIT|VAR=V|DEFAULT=M\xFCller", nullptr, "M\xFCller",
                    "M\xC3\xBCller"},
        DEFAULTCASE{"CheckNothingStored", CHECK_DEFAULT, nullptr, "1", "1"},
        DEFAULTCASE{"CheckEmptyStored", CHECK_DEFAULT, "", "0", "0"},
        DEFAULTCASE{"CheckZeroStored", CHECK_DEFAULT, "0", "0", "0"},
        DEFAULTCASE{"CheckOtherNumberDefault", "CHECK|VAR=V|DEFAULT=7", nullptr, "1", "1"},
        DEFAULTCASE{"RadioNothingStored", RADIO_DEFAULT, nullptr, "2", "2"},
        DEFAULTCASE{"RadioEmptyStored", RADIO_DEFAULT, "", "0", "0"},
        DEFAULTCASE{"RadioStored", RADIO_DEFAULT, "1", "1", "1"},
        DEFAULTCASE{"RadioDefaultPastTheChoices", "RADIO|VAR=V|R0=a|R1=b|DEFAULT=2", nullptr, "0",
                    "0"}),
    CaseName<DEFAULTCASE>);

// A field for digits takes no other character, pasted or set (the field
// itself refuses them only typed); a stored text with others is shown
// whole and stays until the user changes it.
TEST_F(LiveItem, NumberFieldRefusesEveryTextWithOtherCharacters)
{
    profile.values["N"] = "12a";
    EDITITEM item("EDIT|VAR=N|NUMBER=1", EDIT_KIND.named, &profile, &metrics);
    Open(item);
    EXPECT_NE(0, ::GetWindowLongA(windows[FIELD], GWL_STYLE) & ES_NUMBER);
    EXPECT_EQ("12a", Text(FIELD));
    // The a is still in the text, so the change is refused and the stored "12a" comes back,
    // although it would not be accepted itself.
    Type(FIELD, "12a3");
    EXPECT_EQ("12a", Text(FIELD));
    Type(FIELD, "123");
    EXPECT_EQ("123", Text(FIELD));
    // Signs, blanks and decimal points count as other characters too. After each refusal "123" is
    // back, so every text is tried from the same state.
    for (const char* refused : {"12x", "-1", "1 2", "+5", "4.5"}) {
        Type(FIELD, refused);
        EXPECT_EQ("123", Text(FIELD)) << refused;
    }
    Type(FIELD, "");
    EXPECT_EQ("", Text(FIELD));
    // Leading zeros survive because the value is kept as text and not converted to a number.
    Type(FIELD, "0042");
    item.Save();
    EXPECT_EQ("0042", profile["N"]);
}

// A read-only field refuses nothing and writes nothing: not even an empty
// NOEMPTY field keeps the dialog open, and the stored value is left
// exactly as it is.
TEST_F(LiveItem, ReadOnlyFieldNeitherRefusesNorWrites)
{
    EDITITEM item("EDIT|VAR=R|READONLY=1|NOEMPTY=1|DEFAULT=shown", EDIT_KIND.named, &profile,
                  &metrics);
    Open(item);
    EXPECT_NE(0, ::GetWindowLongA(windows[FIELD], GWL_STYLE) & ES_READONLY);
    EXPECT_EQ("shown", Text(FIELD));
    // ES_READONLY stops the user's typing but not a text set by the program, so the test can empty
    // the field.
    Type(FIELD, "");
    EXPECT_NE(0, item.Validate());
    item.Save();
    // Neither the default nor the emptied text has been stored: the key does not exist even after
    // Save.
    EXPECT_FALSE(profile.Has("R"));
}

// The button beside a field asks the dialog for a path of its kind, to go
// into the field; other controls, other values of BROWSE, a read-only
// field and one for digits only ask for nothing.
TEST_F(LiveItem, BrowseButtonAsksForAPathForItsField)
{
    // NONE marks the lines that must get no button. The lower-case "file" is among them, so the
    // value has to match exactly.
    const struct {
        const char* line;
        PATHCHOICE::KIND kind;
    } cases[] = {{"EDIT|VAR=P|BROWSE=FILE", PATHCHOICE::FILE},
                 {"EDIT|VAR=P|BROWSE=DIR", PATHCHOICE::FOLDER},
                 {"EDIT|VAR=P|BROWSE=file", PATHCHOICE::NONE},
                 {"EDIT|VAR=P|BROWSE=DIR|READONLY=1", PATHCHOICE::NONE},
                 {"EDIT|VAR=P|BROWSE=FILE|NUMBER=1", PATHCHOICE::NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EDITITEM item(c.line, EDIT_KIND.named, &profile, &metrics);
        Open(item);
        // The button takes the third id, 12, after the label's 10 and the field's 11.
        const int button = FIELD + 1;
        // The window table, filled again by Open in each pass, shows whether the button was
        // created at all.
        EXPECT_EQ(c.kind != PATHCHOICE::NONE, windows[button] != nullptr);
        const PATHCHOICE asked = item.PathChoice(button);
        EXPECT_EQ(c.kind, asked.kind);
        if (c.kind != PATHCHOICE::NONE) {
            EXPECT_EQ(windows[FIELD], asked.field);
            EXPECT_EQ("...", Text(button));
        }
        EXPECT_EQ(PATHCHOICE::NONE, item.PathChoice(FIELD).kind);
        EXPECT_EQ(PATHCHOICE::NONE, item.PathChoice(LABEL).kind);
        ::DestroyWindow(dialog);
        // Without this, TearDown would destroy the last dialog a second time.
        dialog = nullptr;
    }
}

}  // namespace
