// A page turned on the visible dialog, by a click on its tab and by
// Ctrl+Tab, on the sample and on a dialog of 250 item controls: every
// control ends as it is when the dialog opens on that page (shown or
// hidden, style, text, place), and the screen shows what a full repaint of
// the dialog draws, so nothing of the page before is left and nothing of
// the new one is missing.
#include "tests/hostile/scriptgen.h"
#include "tests/support/casename.h"
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int TAB_BASE = 3;

// Each child of the dialog: its id, style, text and place in the dialog.
std::vector<std::string> ControlStates(HWND dialog)
{
    std::vector<std::string> states;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT place;
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        states.push_back(std::to_string(::GetDlgCtrlID(child)) + " style "
                         + std::to_string(::GetWindowLongA(child, GWL_STYLE)) + " at "
                         + std::to_string(place.left) + "," + std::to_string(place.top) + " "
                         + std::to_string(place.right) + "," + std::to_string(place.bottom) + " ["
                         + ui::Text(child) + "]");
    }
    return states;
}

// The dialog's client area as the screen shows it, the caret blanked out:
// it blinks.
std::vector<DWORD> Screen(HWND dialog)
{
    std::vector<DWORD> pixels = ui::ClientPixels(dialog);
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    RECT client;
    ::GetClientRect(dialog, &client);
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &thread)
        && thread.hwndCaret) {
        RECT caret = thread.rcCaret;
        ::MapWindowPoints(thread.hwndCaret, dialog, reinterpret_cast<POINT*>(&caret), 2);
        for (LONG y = std::max(caret.top, 0L); y < std::min(caret.bottom, client.bottom); ++y)
            for (LONG x = std::max(caret.left, 0L); x < std::min(caret.right, client.right); ++x)
                pixels[static_cast<std::size_t>(y * client.right + x)] = 0;
    }
    return pixels;
}

struct DIALOGCASE {
    const char* name;
    std::string script, profile;  // the page stored goes in front
    const char* caption;
    int tabs;
};

class PageSwitch : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        directory = ui::ScratchDirectory(RunningTestName());
        exe = directory + "\\tabform.exe";
        ASSERT_TRUE(ui::CopyOneFile(ui::WindowsPath(TABFORM_EXE), exe));
    }

    DIALOGCASE Case() const
    {
        if (GetParam() == 0)
            return {"the sample", ui::ReadTextFile(ui::WindowsPath(TABFORM_SAMPLE)),
                    "[DEFAULT]\r\nUSERNAME=ann\r\nSERVER=example.com\r\nPORT=8080\r\n"
                    "SECURE=1\r\nLOGFILE=C:\\log.txt\r\n",
                    "Client Settings", 3};
        const int items = 150;  // 250 item controls
        return {"250 item controls", scriptgen::Script(2, items), scriptgen::Profile(items, 0),
                "Generated", 2};
    }

    // Opens the dialog on `page`, the page stored in the profile.
    HWND Open(const DIALOGCASE& c, int page)
    {
        ui::WriteTextFile(directory + "\\TABFORM.DLG", c.script);
        std::string profile = c.profile;
        const std::size_t section = profile.find("[DEFAULT]\r\n");
        profile.insert(section + 11, "TABFORM=" + std::to_string(page) + "\r\n");
        ui::WriteTextFile(directory + "\\TABFORM.INI", profile);
        program = ui::StartProgram(exe, directory);
        if (!program.Started())
            return nullptr;
        HWND dialog = ui::WaitForWindow(program.Id(), "#32770", c.caption, 20000);
        if (dialog) {
            ui::Activate(dialog);
            ui::Settle(dialog);
        }
        return dialog;
    }

    void Close(HWND dialog)
    {
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(program.WaitForExit(10000));
    }

    // What each page looks like when the dialog opens on it.
    std::vector<std::vector<std::string>> OpeningStates(const DIALOGCASE& c)
    {
        std::vector<std::vector<std::string>> pages;
        for (int page = 0; page < c.tabs; ++page) {
            HWND dialog = Open(c, page);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return pages;
            pages.push_back(ControlStates(dialog));
            Close(dialog);
        }
        return pages;
    }

    // One turn to `page`, then the checks.
    void ExpectTurned(HWND dialog, int page, const std::vector<std::string>& opening,
                      const std::string& how)
    {
        ui::Settle(dialog);
        EXPECT_TRUE(::IsWindowVisible(dialog)) << how;
        EXPECT_EQ(ControlStates(dialog), opening) << how;
        const std::vector<DWORD> shown = Screen(dialog);
        ASSERT_FALSE(shown.empty());
        ::RedrawWindow(dialog, nullptr, nullptr,
                       RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ui::Settle(dialog);
        EXPECT_TRUE(Screen(dialog) == shown) << how << ": the screen is not what a repaint draws";
        (void)page;
    }

    std::string directory, exe;
    ui::PROGRAM program;
};

TEST_P(PageSwitch, AClickOnATabLeavesThePageAsItOpens)
{
    const DIALOGCASE c = Case();
    const auto opening = OpeningStates(c);
    ASSERT_EQ(static_cast<int>(opening.size()), c.tabs);
    HWND dialog = Open(c, 0);
    ASSERT_NE(dialog, nullptr);
    for (int page : {1, c.tabs - 1, 0}) {
        ui::Click(ui::Control(dialog, TAB_BASE + page));
        ExpectTurned(dialog, page, opening[page],
                     std::string(c.name) + ", tab " + std::to_string(page) + " clicked");
    }
    Close(dialog);
}

TEST_P(PageSwitch, CtrlTabLeavesThePageAsItOpens)
{
    const DIALOGCASE c = Case();
    const auto opening = OpeningStates(c);
    ASSERT_EQ(static_cast<int>(opening.size()), c.tabs);
    HWND dialog = Open(c, 0);
    ASSERT_NE(dialog, nullptr);
    for (int turn = 1; turn <= c.tabs; ++turn) {
        ui::PressCtrlKey(dialog, VK_TAB);
        const int page = turn % c.tabs;
        ExpectTurned(dialog, page, opening[page],
                     std::string(c.name) + ", Ctrl+Tab to page " + std::to_string(page));
    }
    Close(dialog);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PageSwitch, ::testing::Values(0, 1));

}  // namespace
