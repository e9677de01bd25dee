// tabcheck and the real tabform.exe on the same scripts: every control id
// that the checker reports is a control of the dialog that TABFORM shows,
// on the page the checker names, and the dialog has no other item
// controls; the tab buttons and the template's control count agree too.
// Each page is looked at in a run of its own that opens on it (the
// profile's entry under the dialog's name picks the first page shown).
#include "tabform/dialog/linekinds.h"
#include "tests/hostile/scriptgen.h"
#include "tests/hostile/tabformrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>

namespace {

using hostile::TABFORMDIR;

// What tabcheck.exe said about a script.
struct CHECKED {
    DWORD exitCode = 0;
    std::string report;
    // Stays -1 until the report's DIALOG line has matched, so a report without a definition
    // differs from a dialog with 0 tabs.
    int tabs = -1;
    int firstItemId = 0;
    int templateControls = -1;
    // A range in the report becomes one entry for each id: "ids 5-6, page 0" gives 5 and 6, both
    // on page 0.
    std::map<int, int> pageOfId;
};

// Runs tabcheck.exe on `script` with its output going to `outPath`.
bool RunTabcheck(const std::string& script, const std::string& outPath, DWORD& exitCode)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = ::CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::string command = "\"" + ui::WindowsPath(TABCHECK_EXE) + "\" \"" + script + "\"";
    PROCESS_INFORMATION process = {};
    const bool started = ui::CreateProcessRetried([&] {
        return ::CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
    });
    ::CloseHandle(out);
    if (!started)
        return false;
    const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ended;
}

// The keywords of the item kinds as alternatives of a regular expression.
std::string ItemKeywords()
{
    // The keywords come from the table the dialog code uses and go unescaped into the regular
    // expression, so none may hold a character with a special meaning there. The table ends with a
    // null pointer.
    std::string keywords;
    for (const ITEMKIND* const* kind = ITEM_KINDS; *kind; ++kind)
        keywords += (keywords.empty() ? "" : "|") + std::string((*kind)->line.keyword);
    return keywords;
}

// The script must already be written to the folder. A failed run is recorded but does not stop the
// parsing, so the caller has to look at the exit code and at tabs before it relies on the ids.
CHECKED Check(const TABFORMDIR& dir)
{
    CHECKED checked;
    const std::string outPath = dir.File("tabcheck.txt");
    EXPECT_TRUE(RunTabcheck(dir.Script(), outPath, checked.exitCode));
    checked.report = ui::ReadTextFile(outPath);
    // The search starts at the colon before the line number, so the path in front of it does not
    // matter. "tabs?" also takes the singular in "1 tab".
    const std::regex definition(R"(:\d+: DIALOG \S+: (\d+) tabs?, controls from id (\d+))");
    // Groups 2, 4 and 5 are the first id, the last id and the page: "5: RADIO MODE: ids 8-9, page
    // 1" gives 8, 9 and 1. The keyword must follow the line number directly, which keeps
    // "warning:" lines out.
    const std::regex control(":\\d+: (" + ItemKeywords()
                             + R"() .*: ids? (\d+)(-(\d+))?, page (\d+))");
    const std::regex summary(R"(, (\d+) controls in the template,)");
    std::istringstream lines(checked.report);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, definition)) {
            checked.tabs = std::stoi(match[1]);
            checked.firstItemId = std::stoi(match[2]);
        } else if (std::regex_search(line, match, control)) {
            const int first = std::stoi(match[2]);
            // Group 4 is unmatched when the line names a single id, and the range is then that one
            // id.
            const int last = match[4].matched ? std::stoi(match[4]) : first;
            for (int id = first; id <= last; ++id)
                checked.pageOfId[id] = std::stoi(match[5]);
        } else if (std::regex_search(line, match, summary)) {
            checked.templateControls = std::stoi(match[1]);
        }
    }
    return checked;
}

// What the running dialog shows when it opens on `page`.
struct SHOWN {
    bool dialogShown = false;
    int children = 0;
    int tabButtons = 0;
    std::map<int, bool> itemShown;  // item control id: visible
};

// Runs TABFORM once on the given page and lists its controls. The caller passes the checker's
// first item id, which is the border here between tab buttons and items.
SHOWN ShowPage(const TABFORMDIR& dir, int page, int firstItemId)
{
    SHOWN shown;
    // The entry has to be in the profile before the start, as it picks the page the dialog opens
    // on.
    EXPECT_TRUE(
        ui::WriteTextFile(dir.Ini(), "[DEFAULT]\r\nTABFORM=" + std::to_string(page) + "\r\n"));
    ui::PROGRAM program = dir.Start();
    EXPECT_TRUE(program.Started());
    if (HWND dialog = hostile::WaitForDialog(program)) {
        shown.dialogShown = true;
        // This walk visits direct children whether visible or not, so the items of the other pages
        // are met in each run as well.
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            ++shown.children;
            // The filler at the end of the tab strip has id -1.
            const int id = static_cast<int16_t>(::GetDlgCtrlID(child));
            // Ids 1 and 2 are Windows' own IDOK and IDCANCEL, so tabs begin at 3. With a first
            // item id of 5, ids 3 and 4 are tab buttons; the filler's -1 passes neither this test
            // nor the next.
            if (id >= 3 && id < firstItemId)
                ++shown.tabButtons;
            if (id >= firstItemId)
                shown.itemShown[id] = ui::IsShown(child);
        }
        // Escape ends the dialog, without which the wait below would run into its limit.
        ui::PressKey(dialog, VK_ESCAPE);
    }
    // Starting at 1 makes the check for 0 fail if no exit code is ever filled in.
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(20000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    return shown;
}

struct SCRIPTCASE {
    // Becomes part of the test's name, so it must be unique in its table and hold letters, digits
    // and underscores only.
    const char* name;
    std::string script;
};

// GoogleTest calls this to show the parameter; the name stands for a script that may be thousands
// of bytes long.
void PrintTo(const SCRIPTCASE& script, std::ostream* out)
{
    *out << script.name;
}

std::string SampleScript()
{
    // Binary mode keeps CR LF pairs and a Ctrl-Z as they are in the file; text mode on Windows
    // would change or stop at them.
    std::ifstream file(ui::WindowsPath(TABFORM_SAMPLE), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The group cycles through 0 to 3: with the head "EDIT|VAR=E" and the tail "|GROUP=" the sixth
// line is "EDIT|VAR=E5|GROUP=1".
std::string Numbered(const std::string& head, int count, const std::string& tail)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += head + std::to_string(i) + tail + std::to_string(i % 4) + "\n";
    return lines;
}

// Lines of random bytes (no NUL, Ctrl-Z or backslash, which would end the
// script or continue a line) before, between and after the lines given.
std::string GarbageAround(const std::string& lines)
{
    // The seed is fixed and the generator's sequence is laid down by the C++ standard, so each run
    // tests the same bytes.
    std::mt19937 random(20240601);
    auto garbage = [&random] {
        std::string bytes(200, ' ');
        // A line feed is drawn again too, so each call gives exactly one line; a carriage return
        // may occur.
        for (char& byte : bytes)
            do
                byte = static_cast<char>(random() % 256);
            while (byte == '\0' || byte == '\x1A' || byte == '\\' || byte == '\n');
        return bytes + "\n";
    };
    std::string script = garbage();
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
        script += line + "\n" + garbage();
    return script;
}

std::vector<SCRIPTCASE> Scripts()
{
    // 300 titles are more than the 253 tab ids from 3 to 255, so none is left for the EDIT line
    // that follows them.
    std::string manyTabs = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel";
    for (int i = 0; i < 300; ++i)
        manyTabs += "|G" + std::to_string(i) + "=" + std::to_string(i);
    std::string manyChoices;
    for (int i = 0; i < 100; ++i)
        manyChoices += "|R" + std::to_string(i) + "=choice " + std::to_string(i);
    const std::string twoTabs = "DIALOG|VAR=TABFORM|OK=&OK|CANCEL=&Cancel|G0=General|G1=Options\n";
    // The NUL is made with std::string(1, '\0'), as a literal would end at it. The literal with
    // the Ctrl-Z stops right after it because the C of CHECK is a hexadecimal digit and would join
    // the escape.
    return {
        {"sample", SampleScript()},
        {"no_tabs", "DIALOG|VAR=TABFORM|OK=OK\nEDIT|VAR=A|GROUP=3\nCHECK|VAR=B|GROUP=-2\n"
                    "RADIO|VAR=C|R0=x\nENDDIALOG\n"},
        {"groups_and_dropped_lines",
         twoTabs
             + "EDTI|VAR=X|GROUP=1\nCHECK|VAR=A|GROUP=5\nedit|VAR=Y\nRADIO|VAR=B|GROUP=x|R0=a\n"
               "EDIT |VAR=Z\nEDIT|VAR=C|GROUP=1\n"},
        {"continued_and_commented",
         "; a comment \\\n  swallowing this line\r\n" + twoTabs
             + "EDIT|VAR=A|\\\n   GROUP=1\r\n  ;EDIT|VAR=NOT\r\n\r\n\tCHECK|VAR=B|GROUP=\\\n1\r\n"
               "ENDDIALOG\r\nCHECK|VAR=AFTER\r\n"},
        {"missing_enddialog_swallows_the_next_definition",
         twoTabs + "CHECK|VAR=A|GROUP=1\nDIALOG|VAR=OTHER|G0=x|G1=y|G2=z\nCHECK|VAR=B|GROUP=2\n"},
        // One tab: ids from 4; the EDIT that would need id 256 is left out,
        // the CHECK after it still takes 255.
        {"id_limit", "DIALOG|VAR=TABFORM|G0=All\n" + Numbered("EDIT|VAR=E", 125, "|GROUP=")
                         + "CHECK|VAR=C\nEDIT|VAR=LAST\nCHECK|VAR=FITS\nCHECK|VAR=PAST\n"
                           "ENDDIALOG\n"},
        {"limit_size_three_hundred_lines", scriptgen::Script(3, 300, 32766)},
        {"numbers_past_every_limit", "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=A|G1=B\n"
                                     "EDIT|VAR=WIDEST|WIDTH=32767|MAXLEN=70000|GROUP=99999\n"
                                     "EDIT|VAR=NARROWEST|WIDTH=-32768|MAXLEN=-1|GROUP=-99999\n"
                                     "RADIO|VAR=MANY|LABEL=Many"
                                         + manyChoices
                                         + "\n"
                                           "CHECK|VAR=FAR|LABEL=Far|GROUP=4294967297\nENDDIALOG\n"},
        {"more_tabs_than_tab_ids", manyTabs + "\nEDIT|VAR=E|LABEL=e\nENDDIALOG\n"},
        {"long_label",
         twoTabs + "EDIT|VAR=E|GROUP=1|LABEL=" + std::string(10000, 'L') + "\nENDDIALOG\n"},
        {"escapes_and_separators",
         "DIALOG|VAR=TABFORM|LABEL=a \\| b|OK=O\\|K|G0=T\\|0|G1=T=1|G\\=2=x\n"
         "EDIT|VAR=E\\|1|LABEL=L\\|a\\=b\\\\c|GROUP\\=1|GROUP=1\n"
         "RADIO|VAR=R|R0=a\\|b|R1=c=d|GROUP=1\\\\|GROUP=0\n"
         "CHECK|VAR=C|LABEL=over \\\n    two lines|GROUP=\\\n1\nENDDIALOG\n"},
        {"garbage_around_a_dialog", GarbageAround(twoTabs
                                                  + "EDIT|VAR=A|GROUP=1\n"
                                                    "CHECK|VAR=B\nRADIO|VAR=C|R0=x|GROUP=1\n")},
        {"nul_ends_the_script",
         twoTabs + "CHECK|VAR=A|GROUP=1\n" + std::string(1, '\0') + "CHECK|VAR=B\nENDDIALOG\n"},
        {"ctrl_z_ends_the_script",
         twoTabs + "CHECK|VAR=A|GROUP=1\n\x1A" + "CHECK|VAR=B\nENDDIALOG\n"},
    };
}

class Agreement : public ::testing::TestWithParam<SCRIPTCASE> {};

TEST_P(Agreement, CheckerIdsAndPagesAreTheDialogsOwn)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), GetParam().script));
    const CHECKED checked = Check(dir);
    // 0 and 1 both come with a loaded dialog; 2 means the checker found none, and there would be
    // nothing to compare.
    ASSERT_LT(checked.exitCode, 2u) << checked.report;
    ASSERT_GE(checked.tabs, 0) << checked.report;

    std::map<int, int> pageOfId;
    // Page 0 is in the set from the start, so a dialog without any item is still opened once.
    std::map<int, bool> pagesToShow{{0, true}};
    for (const auto& entry : checked.pageOfId)
        pagesToShow[entry.second] = true;
    for (const auto& entry : pagesToShow) {
        const int page = entry.first;
        const SHOWN shown = ShowPage(dir, page, checked.firstItemId);
        ASSERT_TRUE(shown.dialogShown) << "page " << page;
        EXPECT_EQ(shown.children, checked.templateControls) << "page " << page;
        EXPECT_EQ(shown.tabButtons, checked.tabs) << "page " << page;
        // Only visible items are assigned to the page, so an id seen in two runs is an item that
        // shows on two pages.
        for (const auto& item : shown.itemShown) {
            if (!item.second)
                continue;
            EXPECT_EQ(pageOfId.count(item.first), 0u) << "id " << item.first << " on two pages";
            pageOfId[item.first] = page;
        }
        // The ids of the dialog's item controls are the checker's.
        std::map<int, int> reported;
        // Hidden items are included here, so each run checks the whole set of ids and a stray
        // control is found even if its page is not opened.
        for (const auto& control : shown.itemShown)
            reported[control.first] = checked.pageOfId.count(control.first);
        for (const auto& control : reported)
            EXPECT_EQ(control.second, 1) << "id " << control.first << " not reported";
        // Every id shown was reported, so equal sizes mean that no reported id is absent from the
        // dialog.
        EXPECT_EQ(shown.itemShown.size(), checked.pageOfId.size());
    }
    // Needs the runs of all pages: an item that was visible in none of them is absent from the
    // left map.
    EXPECT_EQ(pageOfId, checked.pageOfId) << checked.report;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Agreement, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<SCRIPTCASE>& info) {
    return std::string(info.param.name);
});

// Scripts without the dialog, or too large to be read: the checker fails
// them, TABFORM shows no dialog but a message, and ends with 4.
std::vector<SCRIPTCASE> Unusable()
{
    // Unlike GarbageAround this lets every byte value through. 20000 bytes stay below the size
    // limit, so the content is what makes the script unusable.
    std::mt19937 random(7);
    std::string garbage(20000, ' ');
    for (char& byte : garbage)
        byte = static_cast<char>(random() % 256);
    // A usable definition followed by a comment, which is filled up to exactly 32767 bytes. Size
    // alone is thus the reason for the refusal.
    const std::string dialog = "DIALOG|VAR=TABFORM\nCHECK|VAR=A\nENDDIALOG\n;";
    return {
        {"name_in_other_case", "DIALOG|VAR=tabform\nCHECK|VAR=A\nENDDIALOG\n"},
        {"pure_garbage", garbage},
        {"too_large", dialog + std::string(32767 - dialog.size(), 'x')},
    };
}

class NoDialog : public ::testing::TestWithParam<SCRIPTCASE> {};

TEST_P(NoDialog, CheckerFailsAndTabformTellsWhy)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), GetParam().script));
    const CHECKED checked = Check(dir);
    EXPECT_EQ(checked.exitCode, 2u) << checked.report;
    const hostile::OUTCOME outcome = hostile::RunClosingWithOk(dir);
    EXPECT_FALSE(outcome.dialogShown);
    EXPECT_TRUE(outcome.notShownMessage) << "TABFORM did not tell why";
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitCode, 4u);
}

INSTANTIATE_TEST_SUITE_P(Scripts, NoDialog, ::testing::ValuesIn(Unusable()),
                         [](const ::testing::TestParamInfo<SCRIPTCASE>& info) {
    return std::string(info.param.name);
});

// What the running dialog holds: each item control's text, and each
// drop-down's entries, in the dialog's order.
struct CONTROL {
    std::string text;
    bool isList;
    std::vector<std::string> entries;
};

std::vector<CONTROL> DialogControls(const TABFORMDIR& dir)
{
    std::vector<CONTROL> controls;
    ui::PROGRAM program = dir.Start();
    EXPECT_TRUE(program.Started());
    if (HWND dialog = hostile::WaitForDialog(program)) {
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            char className[32] = "";
            ::GetClassNameA(child, className, sizeof className);
            CONTROL control{ui::Text(child), _stricmp(className, "ComboBox") == 0, {}};
            if (control.isList)
                for (int i = 0; i < ui::ListCount(child); ++i)
                    control.entries.push_back(ui::ListEntry(child, i));
            controls.push_back(control);
        }
        ui::PressKey(dialog, VK_ESCAPE);
    }
    EXPECT_TRUE(program.WaitForExit(20000));
    return controls;
}

// The checker's account of each line of the file: the lines it names in a
// warning, the control lines it takes, and their choices as it lists them.
struct ACCOUNT {
    std::map<int, bool> named;
    std::map<int, bool> taken;
    std::map<int, std::vector<std::string>> choices;
    int warnings = 0;
};

ACCOUNT AccountOf(const std::string& report)
{
    ACCOUNT account;
    const std::regex warning(R"(:(\d+): warning: )");
    const std::regex control(":(\\d+): (" + ItemKeywords() + R"() \S*: ids? \d+)");
    const std::regex choices(R"(:(\d+): RADIO \S*: (\d+ choices?|no choices)(.*))");
    std::istringstream lines(report);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (std::regex_search(line, match, warning)) {
            account.named[std::stoi(match[1])] = true;
            ++account.warnings;
        } else if (std::regex_search(line, match, control)) {
            account.taken[std::stoi(match[1])] = true;
        } else if (std::regex_search(line, match, choices)) {
            std::vector<std::string>& listed = account.choices[std::stoi(match[1])];
            const std::string entries = match[3];
            for (std::size_t at = entries.find('"'); at != std::string::npos;) {
                const std::size_t end = entries.find("\", \"", at + 1);
                listed.push_back(entries.substr(
                    at + 1, (end == std::string::npos ? entries.size() - 1 : end) - at - 1));
                at = end == std::string::npos ? end : end + 3;
            }
        }
    }
    return account;
}

// For every control line of a generated script, the checker's account
// agrees with what TABFORM's dialog holds: a line it takes made a control
// with its label, a line whose label no control shows is named in a
// warning, and a line told of nowhere (neither it nor the lines it is
// continued onto) is there as written, the drop-down with the entries
// written.  The checker's list of a drop-down's entries is the dialog's.
// No warning at all means every control line made its control.
TEST(Agreement, EveryLineTheCheckerTakesAsWrittenIsTheDialogsAsWritten)
{
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const scriptgen::LINESCRIPT script = scriptgen::LineFateScript(seed);
        TABFORMDIR dir;
        ASSERT_TRUE(dir.Copied());
        ASSERT_TRUE(ui::WriteTextFile(dir.Script(), script.text));
        const CHECKED checked = Check(dir);
        ASSERT_LT(checked.exitCode, 2u) << checked.report;
        const ACCOUNT account = AccountOf(checked.report);
        EXPECT_EQ(checked.exitCode == 0, account.warnings == 0) << checked.report;
        const std::vector<CONTROL> controls = DialogControls(dir);
        ASSERT_FALSE(controls.empty());
        for (const auto& [number, continuations] : script.controlLines) {
            SCOPED_TRACE("line " + std::to_string(number) + " of:\n" + script.text + "\n"
                         + checked.report);
            const std::string label = "L" + std::to_string(number);
            // The label starts the control's text, which a joined line
            // may lengthen.
            const auto shown = std::find_if(controls.begin(), controls.end(),
                                            [&](const CONTROL& c) {
                return c.text.compare(0, label.size(), label) == 0
                       && (c.text.size() == label.size() || !std::isdigit(c.text[label.size()]));
            });
            const bool made = shown != controls.end();
            EXPECT_EQ(account.taken.count(number) > 0, made);
            bool named = account.named.count(number) > 0;
            for (int continued : continuations)
                named = named || account.named.count(continued) > 0;
            if (!made) {
                EXPECT_TRUE(named) << "dropped without a word";
                continue;
            }
            const auto list = std::next(shown);
            const bool isList = script.choicesWritten.count(number) > 0;
            if (isList) {
                ASSERT_TRUE(list != controls.end() && list->isList);
                EXPECT_EQ(account.choices.count(number) ? account.choices.at(number)
                                                        : std::vector<std::string>{"(none)"},
                          list->entries);
            }
            if (!named) {
                EXPECT_EQ(shown->text, label) << "changed without a word";
                if (isList) {
                    EXPECT_EQ(list->entries, script.choicesWritten.at(number))
                        << "changed without a word";
                }
            }
        }
    }
}

}  // namespace
