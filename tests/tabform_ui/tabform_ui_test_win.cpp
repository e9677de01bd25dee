// TABFORM run for real, in a directory of its own with a script and maybe
// a profile, and used as a user would: typing, clicking tabs, OK, Cancel,
// Esc and the close box; then the profile it leaves is read back.
#include "tests/support/casename.h"
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three tabs (ids 3, 4, 5), so the items start at id 6:
//   NAME  label 6, field 7   page 0  MAXLEN 8, NOEMPTY
//   OPT   check box 8        page 0
//   CITY  label 9, field 10  page 1
//   MODE  label 11, list 12  page 1
//   NOTE  label 13, field 14 page 2  NOEMPTY
const char SCRIPT[] = "; the form of the tests\n"
                      "DIALOG|VAR=TABFORM|LABEL=Test Form|OK=OK|CANCEL=Cancel|\\\n"
                      "    G0=First|G1=Second|G2=Third\n"
                      "EDIT|VAR=NAME|LABEL=Name:|WIDTH=20|MAXLEN=8|NOEMPTY=1|GROUP=0\n"
                      "CHECK|VAR=OPT|LABEL=Option|GROUP=0\n"
                      "EDIT|VAR=CITY|LABEL=City:|WIDTH=40|GROUP=1\n"
                      "RADIO|VAR=MODE|LABEL=Mode:|R0=Fast|R1=Safe|R2=Off|GROUP=1\n"
                      "EDIT|VAR=NOTE|LABEL=Note:|WIDTH=30|NOEMPTY=1|GROUP=2\n"
                      "ENDDIALOG\n";

const int TAB_FIRST = 3, TAB_SECOND = 4, TAB_THIRD = 5;
const int NAME_LABEL = 6, NAME_FIELD = 7, OPT_CHECK = 8, CITY_FIELD = 10, MODE_LIST = 12;
const int NOTE_LABEL = 13, NOTE_FIELD = 14;
const int FIRST_ITEM = 6, LAST_ITEM = 14;

// A profile in which both fields that must not be empty are filled in.
const char FILLED_PROFILE[] = "[DEFAULT]\r\nNAME=Ann\r\nNOTE=n\r\n";

class TabformUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory = ui::ScratchDirectory(RunningTestName());
        exe = directory + "\\tabform.exe";
        ASSERT_TRUE(ui::CopyOneFile(ui::WindowsPath(TABFORM_EXE), exe));
    }

    std::string Path(const char* file) const { return directory + "\\" + file; }
    void WriteScript(const std::string& text = SCRIPT)
    {
        ui::WriteTextFile(Path("TABFORM.DLG"), text);
    }
    void WriteProfile(const std::string& text) { ui::WriteTextFile(Path("TABFORM.INI"), text); }
    std::string Profile() const { return ui::ReadTextFile(Path("TABFORM.INI")); }
    std::string Value(const char* key) const
    {
        return ui::IniValue(Path("TABFORM.INI"), "DEFAULT", key);
    }

    // Starts the program from another directory than its own: it must find
    // its files beside itself.
    void Open()
    {
        program = ui::StartProgram(exe, ui::ScratchDirectory("elsewhere"));
        ASSERT_TRUE(program.Started());
        dialog = ui::WaitForWindow(program.Id(), "#32770", "Test Form");
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
    }

    // The bundled sample script, beside the program.
    void OpenSample()
    {
        ASSERT_TRUE(ui::CopyOneFile(ui::WindowsPath(TABFORM_SAMPLE), Path("TABFORM.DLG")));
        program = ui::StartProgram(exe, directory);
        ASSERT_TRUE(program.Started());
        dialog = ui::WaitForWindow(program.Id(), "#32770", "Client Settings");
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
    }

    // The program ends by itself after its dialog, with exit code 0.
    void ExpectEnded()
    {
        DWORD code = 99;
        ASSERT_TRUE(program.WaitForExit(10000, &code)) << "the program did not end";
        EXPECT_EQ(code, 0u);
    }

    void ExpectStillOpen()
    {
        ui::Settle(dialog);
        ASSERT_TRUE(::IsWindow(dialog)) << "the dialog closed";
        EXPECT_FALSE(program.WaitForExit(0));
    }

    // The message of a refused OK: it names the field by its label, as
    // shown, and says why; closed with Enter, the focus back in the dialog.
    void ExpectRefusalNaming(const std::string& label, const char* why)
    {
        HWND box = ui::WaitForWindow(program.Id(), "#32770", "TABFORM");
        ASSERT_NE(box, nullptr) << "no message for the refused OK";
        ui::Settle(box);
        const std::string message = ui::Text(::GetDlgItem(box, 0xFFFF));
        EXPECT_NE(message.find("\"" + label + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(why), std::string::npos) << message;
        ui::PressKey(box, VK_RETURN);
        ASSERT_TRUE(ui::WaitForWindowGone(box));
        ui::Settle(dialog);
    }

    HWND Item(int id) const { return ui::Control(dialog, id); }
    void ClickTab(int id) { ui::Click(Item(id)); }
    void PressOk() { ui::Click(Item(IDOK)); }

    // Which item controls are shown, as a string of 0 and 1 from id 6 on.
    std::string ShownItems() const
    {
        std::string shown;
        for (int id = FIRST_ITEM; id <= LAST_ITEM; ++id)
            shown += ui::IsShown(Item(id)) ? '1' : '0';
        return shown;
    }

    std::string directory, exe;
    ui::PROGRAM program;
    HWND dialog = nullptr;
};

const std::string PAGE_0 = "111000000", PAGE_1 = "000111100", PAGE_2 = "000000011";

TEST_F(TabformUi, FirstRunStartsEmptyOnTheFirstPageAndOkWritesEveryValue)
{
    WriteScript();
    Open();
    EXPECT_EQ(ui::Text(dialog), "Test Form");
    EXPECT_EQ(ui::Text(Item(IDOK)), "OK");
    EXPECT_EQ(ui::Text(Item(IDCANCEL)), "Cancel");
    EXPECT_EQ(ui::Text(Item(TAB_SECOND)), "Second");
    EXPECT_EQ(ui::Text(Item(NAME_LABEL)), "Name:");
    EXPECT_EQ(ShownItems(), PAGE_0);
    EXPECT_EQ(ui::Text(Item(NAME_FIELD)), "");
    EXPECT_EQ(ui::CheckState(Item(OPT_CHECK)), BST_UNCHECKED);
    EXPECT_EQ(ui::ListSelection(Item(MODE_LIST)), 0);
    EXPECT_EQ(ui::ListEntry(Item(MODE_LIST), 2), "Off");

    ui::TypeText(Item(NAME_FIELD), "Alice");
    ui::Click(Item(OPT_CHECK));
    ClickTab(TAB_THIRD);
    EXPECT_EQ(ShownItems(), PAGE_2);
    ui::TypeText(Item(NOTE_FIELD), "A note");
    ClickTab(TAB_SECOND);
    EXPECT_EQ(ShownItems(), PAGE_1);
    ui::TypeText(Item(CITY_FIELD), "Paris");
    PressOk();
    ExpectEnded();

    EXPECT_EQ(Value("NAME"), "Alice");
    EXPECT_EQ(Value("OPT"), "1");
    EXPECT_EQ(Value("CITY"), "Paris");
    EXPECT_EQ(Value("MODE"), "0");
    EXPECT_EQ(Value("NOTE"), "A note");
    EXPECT_EQ(Value("TABFORM"), "1") << "the page shown at OK";
}

TEST_F(TabformUi, NextRunShowsTheStoredValuesOnTheStoredPageAndCancelWritesNothing)
{
    WriteScript();
    const std::string stored =
        "[DEFAULT]\r\nTABFORM=2\r\nNAME=Bob\r\nOPT=1\r\nCITY=Rome\r\nMODE=2\r\nNOTE=kept\r\n";
    WriteProfile(stored);
    Open();
    EXPECT_EQ(ShownItems(), PAGE_2);
    EXPECT_EQ(ui::Text(Item(NAME_FIELD)), "Bob");
    EXPECT_EQ(ui::CheckState(Item(OPT_CHECK)), BST_CHECKED);
    EXPECT_EQ(ui::Text(Item(CITY_FIELD)), "Rome");
    EXPECT_EQ(ui::ListSelection(Item(MODE_LIST)), 2);
    EXPECT_EQ(ui::Text(Item(NOTE_FIELD)), "kept");

    ui::TypeText(Item(NOTE_FIELD), " changed");
    ClickTab(TAB_FIRST);
    ui::Click(Item(IDCANCEL));
    ExpectEnded();
    EXPECT_EQ(Profile(), stored);
}

struct CANCELLING {
    const char* what;
    void (*cancel)(HWND dialog);
};

class TabformCancel : public TabformUi, public ::testing::WithParamInterface<CANCELLING> {};

TEST_P(TabformCancel, EndsTheDialogWithoutWriting)
{
    WriteScript();
    Open();
    ui::TypeText(Item(NAME_FIELD), "typed");
    GetParam().cancel(dialog);
    ExpectEnded();
    EXPECT_FALSE(ui::FileExists(Path("TABFORM.INI"))) << Profile();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TabformCancel,
    ::testing::Values(CANCELLING{"CancelButton",
                                 [](HWND d) { ui::Click(ui::Control(d, IDCANCEL)); }},
                      CANCELLING{"Escape", [](HWND d) { ui::PressKey(d, VK_ESCAPE); }},
                      CANCELLING{"CloseBox", [](HWND d) { ui::CloseWithCloseBox(d); }}),
    CaseName<CANCELLING>);

TEST_F(TabformUi, EmptyRequiredFieldsKeepTheDialogOpenOnTheirPagesInScriptOrder)
{
    WriteScript();
    WriteProfile("[DEFAULT]\r\nTABFORM=1\r\n");
    const std::string before = Profile();
    Open();
    EXPECT_EQ(ShownItems(), PAGE_1);

    // NAME (page 0) and NOTE (page 2) are both empty: the earlier one wins,
    // and what is typed next goes into its field without a click.
    PressOk();
    ExpectRefusalNaming("Name:", "must not be empty");
    ExpectStillOpen();
    EXPECT_EQ(ShownItems(), PAGE_0);
    EXPECT_EQ(ui::FocusOf(dialog), Item(NAME_FIELD)) << "focus in the refusing item's field";
    EXPECT_EQ(Profile(), before) << "nothing written, the page included";
    ui::TypeKeys("Carol");
    EXPECT_EQ(ui::Text(Item(NAME_FIELD)), "Carol");

    ui::PressKey(dialog, VK_RETURN);
    ExpectRefusalNaming("Note:", "must not be empty");
    ExpectStillOpen();
    EXPECT_EQ(ShownItems(), PAGE_2);
    EXPECT_EQ(ui::FocusOf(dialog), Item(NOTE_FIELD));
    EXPECT_EQ(Profile(), before);
    ui::TypeKeys("done");

    ui::PressKey(dialog, VK_RETURN);
    ExpectEnded();
    EXPECT_EQ(Value("NAME"), "Carol");
    EXPECT_EQ(Value("NOTE"), "done");
    EXPECT_EQ(Value("TABFORM"), "2");
}

// The bundled sample, whose labels, buttons and tabs have mnemonics: after
// a refusal the letters typed must not press buttons or tick boxes.
TEST_F(TabformUi, OnTheSampleTextTypedAfterARefusalGoesIntoTheRefusingField)
{
    OpenSample();
    // General: user name label 6, field 7; Connection: server field 14,
    // port field 16, encryption check box 19.
    const int USER_FIELD = 7, SERVER_FIELD = 14, PORT_FIELD = 16, SECURE_CHECK = 19;

    ui::PressKey(dialog, VK_RETURN);
    ExpectRefusalNaming("User name:", "must not be empty");
    ExpectStillOpen();
    ui::TypeKeys("carol");
    ExpectStillOpen();
    EXPECT_EQ(ui::Text(Item(USER_FIELD)), "carol");

    ui::PressKey(dialog, VK_RETURN);
    ExpectRefusalNaming("Server:", "must not be empty");
    ExpectStillOpen();
    ui::TypeKeys("example.com");
    EXPECT_EQ(ui::Text(Item(SERVER_FIELD)), "example.com");
    EXPECT_EQ(ui::Text(Item(PORT_FIELD)), "");
    EXPECT_EQ(ui::CheckState(Item(SECURE_CHECK)), BST_UNCHECKED);

    ui::PressKey(dialog, VK_RETURN);
    ExpectEnded();
    EXPECT_EQ(Value("USERNAME"), "carol");
    EXPECT_EQ(Value("SERVER"), "example.com");
    EXPECT_EQ(Value("PORT"), "");
    EXPECT_EQ(Value("SECURE"), "0");
}

// The mnemonic letter of a control's text (upper case), 0 when it has none.
char Mnemonic(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<char>(::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// On every page of the sample, reached with its tab's mnemonic, no two
// controls shown share a mnemonic, so Alt+O always reaches OK and Alt+C
// Cancel.
TEST_F(TabformUi, OnTheSampleEveryMnemonicOfAPageReachesOneControl)
{
    WriteProfile("[DEFAULT]\r\nUSERNAME=ann\r\nSERVER=example.com\r\n");
    OpenSample();
    const struct {
        WORD tabKey;
        int firstTabId;
    } pages[] = {{'N', 4}, {'A', 5}, {'G', 3}};
    for (const auto& page : pages) {
        ui::PressAltKey(dialog, page.tabKey);
        std::string letters;
        for (HWND control = ::GetWindow(dialog, GW_CHILD); control;
             control = ::GetWindow(control, GW_HWNDNEXT)) {
            const char letter = ui::IsShown(control) ? Mnemonic(ui::Text(control)) : 0;
            if (!letter)
                continue;
            EXPECT_EQ(letters.find(letter), std::string::npos)
                << "page " << page.firstTabId - 3 << ": " << letter << " twice in "
                << ui::Text(control);
            letters += letter;
        }
        EXPECT_NE(letters.find("OC"), std::string::npos) << letters;
    }
    ui::PressAltKey(dialog, 'A');
    ui::PressAltKey(dialog, 'K');
    ui::PressAltKey(dialog, 'G');
    ui::PressAltKey(dialog, 'S');
    ui::PressAltKey(dialog, 'O');
    ExpectEnded();
    EXPECT_EQ(Value("CACHE"), "1") << "Alt+K ticks Keep a local cache";
    EXPECT_EQ(Value("STARTUP"), "1") << "Alt+S ticks Open at start-up";
    EXPECT_EQ(Value("TABFORM"), "0");
}

// The sample's pages by their item controls: General 6 to 12, Connection
// 13 to 19, Advanced 20 to 26.  The page whose controls alone are shown,
// -1 when that is not one page.
int ShownSamplePage(HWND dialog)
{
    const int firstOfPage[] = {6, 13, 20, 27};
    int shown = -1;
    for (int page = 0; page < 3; ++page) {
        int visible = 0;
        for (int id = firstOfPage[page]; id < firstOfPage[page + 1]; ++id)
            visible += ui::IsShown(ui::Control(dialog, id)) ? 1 : 0;
        if (visible == firstOfPage[page + 1] - firstOfPage[page] && shown == -1)
            shown = page;
        else if (visible != 0)
            return -1;
    }
    return shown;
}

// Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp the previous one, wrapping around, from an edit field, a
// check box, a closed list, a tab and OK; the focus goes to the first
// field of the page shown.  An open list keeps the keys.
TEST_F(TabformUi, OnTheSampleCtrlKeysTurnThePages)
{
    WriteProfile("[DEFAULT]\r\nUSERNAME=ann\r\nSERVER=example.com\r\n");
    OpenSample();
    const int USER_FIELD = 7, SERVER_FIELD = 14, PROTOCOL_LIST = 18, SECURE_CHECK = 19;
    const int LOGFILE_FIELD = 21, LOGLEVEL_LIST = 23;
    ASSERT_EQ(ShownSamplePage(dialog), 0);
    ASSERT_EQ(ui::FocusOf(dialog), Item(USER_FIELD));

    const struct {
        const char* keys;
        WORD key;
        bool shift;
        int page;
        int focus;
    } strokes[] = {
        {"Ctrl+Tab", VK_TAB, false, 1, SERVER_FIELD},
        {"Ctrl+PageDown", VK_NEXT, false, 2, LOGFILE_FIELD},
        {"Ctrl+Tab past the last page", VK_TAB, false, 0, USER_FIELD},
        {"Ctrl+Shift+Tab before the first page", VK_TAB, true, 2, LOGFILE_FIELD},
        {"Ctrl+PageUp", VK_PRIOR, false, 1, SERVER_FIELD},
        {"Ctrl+PageUp", VK_PRIOR, false, 0, USER_FIELD},
        {"Ctrl+PageUp before the first page", VK_PRIOR, false, 2, LOGFILE_FIELD},
    };
    for (const auto& stroke : strokes) {
        ui::PressCtrlKey(dialog, stroke.key, stroke.shift);
        EXPECT_EQ(ShownSamplePage(dialog), stroke.page) << stroke.keys;
        EXPECT_EQ(ui::FocusOf(dialog), Item(stroke.focus)) << stroke.keys;
    }

    // From the closed list on Advanced: the keys turn the page and leave
    // the list's choice alone.
    ui::PressKey(dialog, VK_TAB);
    ASSERT_EQ(ui::FocusOf(dialog), Item(LOGLEVEL_LIST));
    ui::PressCtrlKey(dialog, VK_PRIOR);
    EXPECT_EQ(ShownSamplePage(dialog), 1) << "from a closed list";
    EXPECT_EQ(ui::ListSelection(Item(LOGLEVEL_LIST)), 0);

    // From the check box on Connection (Tab from the server field passes
    // the port and the list).
    for (int i = 0; i < 3; ++i)
        ui::PressKey(dialog, VK_TAB);
    ASSERT_EQ(ui::FocusOf(dialog), Item(SECURE_CHECK));
    ui::PressCtrlKey(dialog, VK_TAB);
    EXPECT_EQ(ShownSamplePage(dialog), 2) << "from a check box";
    EXPECT_EQ(ui::FocusOf(dialog), Item(LOGFILE_FIELD));

    // From a tab that was clicked, and from OK.
    ClickTab(TAB_FIRST);
    ui::PressCtrlKey(dialog, VK_TAB);
    EXPECT_EQ(ShownSamplePage(dialog), 1) << "from a tab";
    ui::PressCtrlKey(dialog, VK_PRIOR);
    for (int i = 0; i < 4; ++i)
        ui::PressKey(dialog, VK_TAB);
    ASSERT_EQ(ui::FocusOf(dialog), Item(IDOK));
    ui::PressCtrlKey(dialog, VK_NEXT);
    EXPECT_EQ(ShownSamplePage(dialog), 1) << "from OK";
    EXPECT_EQ(ui::FocusOf(dialog), Item(SERVER_FIELD));

    // An open list: the page stays.  What the list does with the key is
    // its own (Wine's closes, and the dialog manager takes it as Tab).
    auto listOpen = [&] {
        return ::SendMessageA(Item(PROTOCOL_LIST), CB_GETDROPPEDSTATE, 0, 0) != 0;
    };
    ui::Click(Item(PROTOCOL_LIST));
    ASSERT_TRUE(ui::WaitUntil(listOpen));
    ui::PressCtrlKey(dialog, VK_TAB);
    EXPECT_EQ(ShownSamplePage(dialog), 1) << "with a list open";
    if (listOpen())
        ui::PressKey(dialog, VK_ESCAPE);
    ASSERT_TRUE(ui::WaitUntil([&] { return !listOpen(); }));
    ExpectStillOpen();

    ui::PressCtrlKey(dialog, VK_NEXT);
    EXPECT_EQ(ShownSamplePage(dialog), 2);
    ui::PressKey(dialog, VK_RETURN);
    ExpectEnded();
    EXPECT_EQ(Value("TABFORM"), "2");
    EXPECT_EQ(Value("LOGLEVEL"), "0");
    EXPECT_EQ(Value("PROTOCOL"), "0");
}

// A tab chosen by its mnemonic or by a click hands the focus to the first
// field of its page, so what is typed next lands there and no letter is
// taken as a mnemonic (the sample's Connection page has P and E among its
// mnemonics, Advanced K and L).
TEST_F(TabformUi, OnTheSampleATabChosenByAltOrAClickTakesTheTypingIntoItsFirstField)
{
    OpenSample();
    const int SERVER_FIELD = 14, PORT_FIELD = 16, LOGFILE_FIELD = 21, GENERAL_TAB = 3,
              ADVANCED_TAB = 5;
    ui::PressAltKey(dialog, 'N');
    ASSERT_EQ(ShownSamplePage(dialog), 1);
    EXPECT_EQ(ui::FocusOf(dialog), Item(SERVER_FIELD));
    ui::TypeKeys("example.org");
    EXPECT_EQ(ui::Text(Item(SERVER_FIELD)), "example.org");
    EXPECT_EQ(ui::Text(Item(PORT_FIELD)), "");

    ClickTab(ADVANCED_TAB);
    EXPECT_EQ(ui::FocusOf(dialog), Item(LOGFILE_FIELD));
    ui::TypeKeys("keep.log");
    EXPECT_EQ(ui::Text(Item(LOGFILE_FIELD)), "keep.log");
    ClickTab(ADVANCED_TAB);
    EXPECT_EQ(ui::FocusOf(dialog), Item(LOGFILE_FIELD)) << "the current tab clicked again";

    ClickTab(GENERAL_TAB);
    ui::TypeKeys("ann");
    ui::PressKey(dialog, VK_RETURN);
    ExpectEnded();
    EXPECT_EQ(Value("USERNAME"), "ann");
    EXPECT_EQ(Value("SERVER"), "example.org");
    EXPECT_EQ(Value("LOGFILE"), "keep.log");
    EXPECT_EQ(Value("PORT"), "");
    EXPECT_EQ(Value("CACHE"), "0") << "k was typed, not taken as Keep a local cache's mnemonic";
}

TEST_F(TabformUi, OnTheSampleAltCCancelsOnTheLastPage)
{
    OpenSample();
    ClickTab(5);
    ui::PressAltKey(dialog, 'C');
    ExpectEnded();
    EXPECT_FALSE(ui::FileExists(Path("TABFORM.INI")));
}

TEST_F(TabformUi, MaxLenLimitsTypingButALongerStoredValueShowsWhole)
{
    WriteScript();
    WriteProfile("[DEFAULT]\r\nNAME=Longer than 8\r\nNOTE=n\r\n");
    Open();
    HWND name = Item(NAME_FIELD);
    EXPECT_EQ(ui::Text(name), "Longer than 8");
    ui::TypeText(name, "x");
    EXPECT_EQ(ui::Text(name), "Longer than 8") << "no room to type into";

    ui::ClearEdit(name);
    ui::TypeKeys("abcdefghijk");
    EXPECT_EQ(ui::Text(name), "abcdefgh");
    PressOk();
    ExpectEnded();
    EXPECT_EQ(Value("NAME"), "abcdefgh");
}

TEST_F(TabformUi, ALongFieldTextIsSavedWhole)
{
    WriteScript();
    WriteProfile(FILLED_PROFILE);
    Open();
    std::string text;
    for (char c = 'a'; c < 'a' + 15; ++c)
        text += std::string("Long text") + c;
    ASSERT_EQ(text.size(), 150u);
    ClickTab(TAB_SECOND);
    ui::TypeText(Item(CITY_FIELD), text);
    ASSERT_TRUE(ui::WaitUntil([&] { return ui::Text(Item(CITY_FIELD)).size() == text.size(); }));
    PressOk();
    ExpectEnded();
    EXPECT_EQ(Value("CITY"), text);
}

class TabformStoredPage : public TabformUi, public ::testing::WithParamInterface<const char*> {};

// A stored page that names no tab (a dialog that had no tabs stored -1,
// or a tab was taken out) opens the first page, and OK stores the page
// shown.
TEST_P(TabformStoredPage, NamingNoTabOpensTheFirstPage)
{
    WriteScript();
    WriteProfile(std::string(FILLED_PROFILE) + "TABFORM=" + GetParam() + "\r\n");
    Open();
    EXPECT_EQ(ShownItems(), PAGE_0);
    ui::TypeText(Item(NAME_FIELD), "x");
    EXPECT_EQ(ui::Text(Item(NAME_FIELD)), "Annx") << "typed into the field shown";
    PressOk();
    ExpectEnded();
    EXPECT_EQ(Value("TABFORM"), "0");
    EXPECT_EQ(Value("NAME"), "Annx");
}

INSTANTIATE_TEST_SUITE_P(Pages, TabformStoredPage, ::testing::Values("-1", "3", "7", "40", "-2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
    const std::string page = info.param;
    return page[0] == '-' ? "Minus" + page.substr(1) : "Page" + page;
});

TEST_F(TabformUi, AClickOnATabShowsItsPageAfterAStoredPageOutOfRange)
{
    WriteScript();
    WriteProfile(std::string(FILLED_PROFILE) + "TABFORM=-1\r\n");
    Open();
    ClickTab(TAB_SECOND);
    EXPECT_EQ(ShownItems(), PAGE_1);
    ClickTab(TAB_SECOND);
    EXPECT_EQ(ShownItems(), PAGE_1) << "the current tab clicked again changes nothing";
    PressOk();
    ExpectEnded();
    EXPECT_EQ(Value("TABFORM"), "1");
}

struct NODIALOG {
    const char* what;
    const char* script;  // null: no script file
};

class TabformNoDialog : public TabformUi, public ::testing::WithParamInterface<NODIALOG> {};

// No dialog: one message box, captioned TABFORM, tells why; after it the
// program ends with 4 and has written nothing.
TEST_P(TabformNoDialog, TellsWhyAndEndsWithFour)
{
    if (GetParam().script)
        WriteScript(GetParam().script);
    program = ui::StartProgram(exe, directory);
    ASSERT_TRUE(program.Started());
    HWND box = ui::WaitForWindow(program.Id(), "#32770", "TABFORM");
    ASSERT_NE(box, nullptr) << "no message box";
    ui::Settle(box);
    EXPECT_EQ(ui::Text(::GetDlgItem(box, 0xFFFF)).rfind("TABFORM cannot show its dialog.", 0), 0u);
    ui::PressKey(box, VK_RETURN);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(10000, &code)) << "the program did not end";
    EXPECT_EQ(code, 4u);
    EXPECT_FALSE(ui::FileExists(Path("TABFORM.INI")));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TabformNoDialog,
    ::testing::Values(NODIALOG{"NoScript", nullptr},
                      NODIALOG{"OtherDialog",
                               "DIALOG|VAR=OTHER|LABEL=Other\nEDIT|VAR=X\nENDDIALOG\n"},
                      NODIALOG{"NameInOtherCase", "DIALOG|VAR=tabform|LABEL=Lower\nENDDIALOG\n"}),
    CaseName<NODIALOG>);

TEST_F(TabformUi, DialogWithoutTabsShowsEveryControlAndStoresMinusOne)
{
    WriteScript("DIALOG|VAR=TABFORM|LABEL=Test Form|OK=Save|CANCEL=Close\n"
                "EDIT|VAR=A|LABEL=A:\n"
                "CHECK|VAR=B|LABEL=B\n"
                "ENDDIALOG\n");
    Open();
    // No tabs: the items start at id 3.
    EXPECT_TRUE(ui::IsShown(Item(3)));
    EXPECT_TRUE(ui::IsShown(Item(4)));
    EXPECT_TRUE(ui::IsShown(Item(5)));
    EXPECT_EQ(ui::Text(Item(IDOK)), "Save");
    ui::TypeText(Item(4), "value");
    ui::PressKey(dialog, VK_RETURN);
    ExpectEnded();
    EXPECT_EQ(Value("A"), "value");
    EXPECT_EQ(Value("B"), "0");
    EXPECT_EQ(Value("TABFORM"), "-1");
}

TEST_F(TabformUi, DialogStandsInTheMiddleOfTheScreen)
{
    WriteScript();
    Open();
    RECT frame;
    ::GetWindowRect(dialog, &frame);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN),
              screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(frame.left, (screenWidth - (frame.right - frame.left)) / 2);
    EXPECT_EQ(frame.top, (screenHeight - (frame.bottom - frame.top)) / 2);
}

TEST_F(TabformUi, CurrentTabIsDrawnOpenTowardsItsPage)
{
    WriteScript();
    Open();
    // Just above the bottom edge of the strip, in the middle of a tab: the
    // current tab is open there (grey), the others are closed (black).
    auto edgeColour = [this](int id) {
        RECT r;
        ::GetClientRect(Item(id), &r);
        POINT p = {(r.left + r.right) / 2, r.bottom - 2};
        ::MapWindowPoints(Item(id), dialog, &p, 1);
        return ui::Pixel(dialog, p.x, p.y);
    };
    EXPECT_EQ(edgeColour(TAB_FIRST), RGB(192, 192, 192));
    EXPECT_EQ(edgeColour(TAB_SECOND), RGB(0, 0, 0));
    ClickTab(TAB_SECOND);
    ui::Settle(dialog);
    EXPECT_EQ(edgeColour(TAB_FIRST), RGB(0, 0, 0));
    EXPECT_EQ(edgeColour(TAB_SECOND), RGB(192, 192, 192));
}

// The open list of a drop-down list, found among the program's top-level
// windows once a click has dropped it down.
HWND OpenList(DWORD processId)
{
    HWND found = nullptr;
    ui::WaitUntil([&] {
        for (HWND window : ui::TopLevelWindows(processId)) {
            char className[32] = "";
            ::GetClassNameA(window, className, sizeof className);
            if (std::string(className) == "ComboLBox")
                found = window;
        }
        return found != nullptr;
    });
    return found;
}

int ItemHeight(HWND list)
{
    return static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
}

int ClientHeight(HWND window)
{
    RECT client;
    ::GetClientRect(window, &client);
    return client.bottom - client.top;
}

// How many items an open list shows whole, from its top item on.
int WholeItemsShown(HWND list)
{
    const int itemHeight = ItemHeight(list);
    const int below =
        ui::ListCount(list) - static_cast<int>(::SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    const int fit = itemHeight > 0 ? ClientHeight(list) / itemHeight : 0;
    return fit < below ? fit : below;
}

// A list of `choices` choices for a script line: C0, C1, ...
std::string RadioLine(const char* var, int choices)
{
    std::string line = std::string("RADIO|VAR=") + var + "|LABEL=" + var + ":";
    for (int i = 0; i < choices; ++i)
        line += "|R" + std::to_string(i) + "=C" + std::to_string(i);
    return line + "\n";
}

// Opened by a click, every list shows all its choices whole; one that
// the screen cannot hold stays on the screen and scrolls.
TEST_F(TabformUi, AnOpenDropDownListShowsEveryChoice)
{
    const struct {
        const char* var;
        int choices;
    } lists[] = {{"ONE", 1}, {"TWO", 2}, {"THREE", 3}, {"TEN", 10}, {"MANY", 100}};
    std::string script = "DIALOG|VAR=TABFORM|LABEL=Test Form|OK=OK|CANCEL=Cancel\n";
    for (const auto& list : lists)
        script += RadioLine(list.var, list.choices);
    WriteScript(script + "ENDDIALOG\n");
    Open();
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // No tabs: each item has its label at id 3 + 2i and its list beside it.
    int id = 4;
    for (const auto& list : lists) {
        HWND combo = Item(id);
        id += 2;
        ASSERT_EQ(ui::ListCount(combo), list.choices) << list.var;
        ui::Click(combo);
        HWND open = OpenList(program.Id());
        ASSERT_NE(open, nullptr) << list.var << ": the list did not open";
        const int shown = WholeItemsShown(open);
        RECT frame;
        ::GetWindowRect(open, &frame);
        if (list.choices <= 10) {
            EXPECT_EQ(shown, list.choices) << list.var;
            EXPECT_EQ(ClientHeight(open), list.choices * ItemHeight(open))
                << list.var << ": room for more choices than the list has";
        } else {
            EXPECT_GE(shown, 10) << list.var;
            EXPECT_LT(shown, list.choices) << list.var;
            RECT client;
            ::GetClientRect(open, &client);
            EXPECT_GE((frame.right - frame.left) - client.right, ::GetSystemMetrics(SM_CXVSCROLL))
                << list.var << ": no scroll bar";
            ui::PressKey(dialog, VK_END);
            EXPECT_TRUE(ui::WaitUntil([&] {
                return ::SendMessageA(open, LB_GETTOPINDEX, 0, 0) + WholeItemsShown(open)
                       == list.choices;
            })) << list.var
                << ": the last choice did not scroll into view";
        }
        EXPECT_GE(frame.top, 0) << list.var;
        EXPECT_LE(frame.bottom, screenHeight) << list.var;
        ui::PressKey(dialog, VK_ESCAPE);
        ASSERT_TRUE(ui::WaitUntil([&] { return !ui::IsShown(open); })) << list.var;
    }
    ExpectStillOpen();
}

// A list on a page shown only later opens as those of the first page do,
// and opens the same way again from the keyboard: every choice, no room
// left over.
TEST_F(TabformUi, AListOnALaterPageOpensFittedEveryTime)
{
    WriteScript();
    Open();
    ClickTab(TAB_SECOND);
    ASSERT_TRUE(ui::WaitUntil([&] { return ui::IsShown(Item(MODE_LIST)); }));
    int firstHeight = 0;
    for (int opening = 0; opening < 2; ++opening) {
        if (opening == 0)
            ui::Click(Item(MODE_LIST));
        else
            ui::PressKey(dialog, VK_F4);
        HWND open = OpenList(program.Id());
        ASSERT_NE(open, nullptr) << "opening " << opening << ": the list did not open";
        EXPECT_EQ(WholeItemsShown(open), 3) << "opening " << opening;
        EXPECT_EQ(ClientHeight(open), 3 * ItemHeight(open)) << "opening " << opening;
        RECT frame;
        ::GetWindowRect(open, &frame);
        if (opening == 0)
            firstHeight = frame.bottom - frame.top;
        else
            EXPECT_EQ(frame.bottom - frame.top, firstHeight) << "the second opening";
        ui::PressKey(dialog, VK_ESCAPE);
        ASSERT_TRUE(ui::WaitUntil([&] { return !ui::IsShown(open); }));
    }
    ExpectStillOpen();
}

}  // namespace
