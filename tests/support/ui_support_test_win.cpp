// The UI test-support module tried on a small dialog program: every way of
// driving it must reach the program as a user's action would.
#include "tests/support/casename.h"
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int EDIT_ID = 10, CHECK_ID = 11, LIST_ID = 12, DONE_ID = 13, COMBO_ID = 15;

// Every test of this fixture drives its own probe process. No TearDown is needed: destroying
// `program` ends a probe that is still running, whether or not the test passed.
class UiSupport : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = ui::StartProgram(ui::WindowsPath(PROBE_EXE));
        ASSERT_TRUE(program.Started());
        // "#32770" is the window class the system gives to dialogs. Class and title must both
        // match, so another window of the process is not taken for the dialog.
        dialog = ui::WaitForWindow(program.Id(), "#32770", "Probe");
        ASSERT_NE(dialog, nullptr) << "the probe dialog did not open";
    }

    // When the wait fails, the expectation is recorded and 0 is returned, so the caller's
    // comparison still runs.
    DWORD ExitCode()
    {
        DWORD code = 0;
        EXPECT_TRUE(program.WaitForExit(10000, &code)) << "the probe did not end";
        return code;
    }

    ui::PROGRAM program;
    HWND dialog = nullptr;
};

TEST_F(UiSupport, TypesIntoAnEditAndReadsItBack)
{
    HWND edit = ui::Control(dialog, EDIT_ID);
    ui::TypeText(edit, "Hello, World 1!");
    EXPECT_TRUE(ui::WaitUntil([&] { return ui::Text(edit) == "Hello, World 1!"; }))
        << ui::Text(edit);
    ui::ClearEdit(edit);
    EXPECT_TRUE(ui::WaitUntil([&] { return ui::Text(edit).empty(); })) << ui::Text(edit);
    EXPECT_EQ(ui::FocusOf(dialog), edit);
}

TEST_F(UiSupport, ClicksCheckBoxAndDoubleClicksListEntry)
{
    HWND check = ui::Control(dialog, CHECK_ID);
    ASSERT_EQ(ui::CheckState(check), BST_UNCHECKED);
    ui::Click(check);
    EXPECT_TRUE(ui::WaitUntil([&] { return ui::CheckState(check) == BST_CHECKED; }));

    HWND list = ui::Control(dialog, LIST_ID);
    // Entries count from 0, so 2 is the third one. The title is the program's own answer to the
    // double click; a selection alone would not show that both clicks were taken as one.
    ui::DoubleClickListEntry(list, 2);
    EXPECT_TRUE(ui::WaitUntil([&] { return ui::Text(dialog) == "picked 2"; })) << ui::Text(dialog);
    EXPECT_EQ(ui::ListSelection(list), 2);
    EXPECT_EQ(ui::ListEntry(list, 1), "one");
}

TEST_F(UiSupport, ReadsComboBoxEntriesAndSelection)
{
    HWND combo = ui::Control(dialog, COMBO_ID);
    EXPECT_EQ(ui::ListCount(combo), 3);
    EXPECT_EQ(ui::ListSelection(combo), 0);
    EXPECT_EQ(ui::ListEntry(combo, 2), "two");
}

TEST_F(UiSupport, TabKeyMovesTheFocus)
{
    // Gives Tab a known place to start from.
    ui::Click(ui::Control(dialog, EDIT_ID));
    ui::PressKey(dialog, VK_TAB);
    EXPECT_TRUE(
        ui::WaitUntil([&] { return ui::FocusOf(dialog) == ui::Control(dialog, CHECK_ID); }));
}

TEST_F(UiSupport, ReadsAPixelOfTheWindow)
{
    RECT client;
    ::GetClientRect(dialog, &client);
    // client.right is one past the last column: in a client area 200 wide the columns end at 199
    // and this reads 197.
    EXPECT_EQ(ui::Pixel(dialog, client.right - 3, client.bottom - 3), RGB(10, 200, 30));
}

// One way of closing the dialog. `close` is a plain function pointer, so a lambda stored in it
// cannot capture anything.
struct CLOSING {
    const char* what;
    void (*close)(HWND dialog);
    DWORD exitCode;
};

class UiSupportClosing : public UiSupport, public ::testing::WithParamInterface<CLOSING> {};

TEST_P(UiSupportClosing, EndsTheProgramWithItsCode)
{
    // The dialog may be destroyed while the closing function still waits for it to settle; Settle
    // returns early for a window that is gone.
    GetParam().close(dialog);
    EXPECT_EQ(ExitCode(), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UiSupportClosing,
    ::testing::Values(CLOSING{"Enter", [](HWND d) { ui::PressKey(d, VK_RETURN); }, IDOK},
                      CLOSING{"Escape", [](HWND d) { ui::PressKey(d, VK_ESCAPE); }, IDCANCEL},
                      CLOSING{"CloseBox", [](HWND d) { ui::CloseWithCloseBox(d); }, IDCANCEL},
                      CLOSING{"ClickButton", [](HWND d) { ui::Click(ui::Control(d, DONE_ID)); },
                              42}),
    CaseName<CLOSING>);

// A start is tried again only where Wine's set-up of the process failed,
// and not forever; any other failure is answered at once.
TEST(UiSupportStart, TriesAgainOnlyWhereWineFailedToSetUpTheProcess)
{
    struct CASE {
        std::vector<DWORD> errors;  // of the calls that fail, before one that succeeds
        bool started;
        int calls;
        DWORD lastError;
    };
    // With two internal errors, calls 0 and 1 fail and call 2 succeeds, which makes three calls.
    // With three, the limit is reached and no fourth call is made. An access error in second place
    // ends the attempts after two calls.
    const CASE cases[] = {
        {{}, true, 1, 0},
        {{ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR}, true, 3, 0},
        {{ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR},
         false,
         3,
         ERROR_INTERNAL_ERROR},
        {{ERROR_FILE_NOT_FOUND}, false, 1, ERROR_FILE_NOT_FOUND},
        {{ERROR_INTERNAL_ERROR, ERROR_ACCESS_DENIED}, false, 2, ERROR_ACCESS_DENIED},
    };
    for (const CASE& c : cases) {
        int calls = 0;
        const bool started = ui::CreateProcessRetried([&] {
            const std::size_t call = static_cast<std::size_t>(calls++);
            if (call == c.errors.size()) {
                ::SetLastError(0);
                return TRUE;
            }
            ::SetLastError(c.errors[call]);
            return FALSE;
        });
        EXPECT_EQ(started, c.started) << calls;
        EXPECT_EQ(calls, c.calls);
        // A failing start must leave its error for the caller to read, so nothing may reset it
        // after the last attempt.
        EXPECT_EQ(::GetLastError(), c.lastError) << calls;
    }
}

}  // namespace
