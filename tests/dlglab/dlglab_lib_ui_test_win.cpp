// The library's dialogs run in this test program, from the demonstration
// program's resources, and driven from a second thread as a user would.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "dlglab/dxcomdlg.h"
#include "dlglab/dxdatobj.h"
#include "dlglab/dxdlg.h"
#include "dlglab/dxinpdlg.h"
#include "dlglab/dxlstdlg.h"
#include "dlglab/dxobjlst.h"
#include "tests/support/ui.h"

namespace {

const int LIST_ID = 451, LIST_PROMPT_ID = 452, EDIT_ID = 200;
const int MESSAGE_TEXT_ID = 0xFFFF;  // the static of a message box

HWND WaitForDialog(const char* title)
{
    HWND dialog = ui::WaitForWindow(::GetCurrentProcessId(), "#32770", title);
    EXPECT_NE(nullptr, dialog) << "no dialog titled " << title;
    return dialog;
}

// Set once the `run` of RunDriven has returned, so that its driver can
// tell a run that ended from one that is about to open something.
std::atomic<bool> run_returned{false};

// Closes what is still open once `drive` has ended, so that a driver that
// failed to end its dialog fails the test instead of leaving it waiting.
void CloseWhatStaysOpen()
{
    if (ui::WaitUntil([] { return run_returned.load(); }))
        return;
    ADD_FAILURE() << "the dialog stayed open after its driver ended";
    while (!run_returned) {
        for (HWND window : ui::TopLevelWindows(::GetCurrentProcessId()))
            ::PostMessageA(window, WM_CLOSE, 0, 0);
        ui::WaitUntil([] { return run_returned.load(); }, 1000);
    }
}

// Runs `run` (which opens a modal dialog on this thread) while `drive`
// works the dialog from another thread; run's result.
int RunDriven(const std::function<int()>& run, const std::function<void()>& drive)
{
    run_returned = false;
    std::thread driver([&] {
        drive();
        CloseWhatStaysOpen();
    });
    const int result = run();
    run_returned = true;
    driver.join();
    return result;
}

void EndWith(HWND dialog, int button)
{
    if (!dialog)
        return;
    ui::Click(ui::Control(dialog, button));
    EXPECT_TRUE(ui::WaitForWindowGone(dialog));
}

class LibraryDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        gdlg_instance = ::GetModuleHandleA(nullptr);
        ui::ForgetFileDialogFolders();
    }
    void TearDown() override { gdlg_instance = nullptr; }
};

// A message box of this program: its text and icon are checked, then it
// is closed with OK.
void ExpectMessageBox(const char* caption, const char* text, LPCSTR icon)
{
    HWND box = WaitForDialog(caption);
    if (!box)
        return;
    EXPECT_EQ(text, ui::Text(ui::Control(box, MESSAGE_TEXT_ID)));
    HWND shown_icon = ::FindWindowExA(box, nullptr, "Static", nullptr);
    bool found = false;
    for (; shown_icon; shown_icon = ::FindWindowExA(box, shown_icon, "Static", nullptr))
        found = found
                || reinterpret_cast<HICON>(::SendMessageA(shown_icon, STM_GETICON, 0, 0))
                       == ::LoadIconA(nullptr, icon);
    EXPECT_TRUE(found) << "the message box shows another icon";
    EXPECT_EQ(nullptr, ::GetWindow(box, GW_OWNER));
    EndWith(box, IDOK);
    // Nothing opens behind it: the run returns with no window of its own.
    const auto opened = [] { return ui::TopLevelWindows(::GetCurrentProcessId()); };
    ui::WaitUntil([&] { return run_returned || !opened().empty(); });
    for (HWND window : opened()) {
        ADD_FAILURE() << "a window opened behind the message box: " << ui::Text(window);
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

TEST(InstanceGuard, EveryClassWarnsAndReturnsZeroWithoutTheInstance)
{
    ASSERT_EQ(nullptr, gdlg_instance);
    object_list entries(1);
    tlist_box_data record = {&entries, 0};
    char buffer[41] = "unchanged";
    const std::function<int()> runs[] = {
        [] { return tdialog(nullptr, "LIST_DIALOG", "").exec_dialog(); },
        [] { return tinput_dialog(nullptr, "Title", "Prompt", "text").exec_dialog(); },
        [&] { return tlist_dialog(nullptr, "Title", "Prompt", &record, 1).exec_dialog(); },
        [&] { return tdata_list_dialog(nullptr, "Title", "Prompt", &record, 1).exec_dialog(); },
        [&] { return string_dialog(nullptr, "Title", "value", sizeof buffer, buffer); },
    };
    for (const auto& run : runs) {
        EXPECT_EQ(0, RunDriven(run, [] {
                      ExpectMessageBox("DEDED", "gdlg_instance not set.", IDI_EXCLAMATION);
                  }));
    }
    EXPECT_STREQ("unchanged", buffer);
    EXPECT_EQ(0, record.selected);
}

TEST(ObjectListFailure, TellsTheUserAndRefusesItems)
{
    object_list* list = nullptr;
    RunDriven(
        [&] {
        list = new object_list(-1);
        return 0;
        },
        [] {
        ExpectMessageBox("Object List", "Memory allocation failed in constructor.", IDI_HAND);
    });
    char item = 'x';
    EXPECT_EQ(0, list->get_count());
    EXPECT_EQ(0, list->add_item(&item));
    delete list;
}

TEST_F(LibraryDialogs, PlainDialogKeepsItsCaptionAndIsCentred)
{
    tdialog dialog(nullptr, "LIST_DIALOG", "Not shown");
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [] {
        HWND window = WaitForDialog("SETUP PARAMETERS");
        if (!window)
            return;
        RECT outer;
        ::GetWindowRect(window, &outer);
        EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2, outer.left);
        EXPECT_EQ((::GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2, outer.top);
        // Another control's command leaves it open.
        ui::DoubleClickAt(ui::Control(window, LIST_ID), 5, 5);
        EXPECT_TRUE(ui::IsShown(window));
        ui::PressKey(window, VK_RETURN);
        EXPECT_TRUE(ui::WaitForWindowGone(window));
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ(nullptr, this_dialog);
    // The global gets back whatever it named before the run.
    tdialog earlier(nullptr, "LIST_DIALOG", "");
    this_dialog = &earlier;
    EXPECT_EQ(0, RunDriven([&] { return dialog.exec_dialog(); },
                           [] { ui::PressKey(WaitForDialog("SETUP PARAMETERS"), VK_ESCAPE); }));
    EXPECT_EQ(&earlier, this_dialog);
    this_dialog = nullptr;
}

class ListDialog : public LibraryDialogs {
protected:
    void SetUp() override
    {
        LibraryDialogs::SetUp();
        // Out of alphabetical order: the list box must not sort them.
        for (const char* text : {"pear", "apple", "fig"})
            entries.add_item(const_cast<char*>(text));
    }

    object_list entries{5};
    tlist_box_data record = {&entries, 0};
};

TEST_F(ListDialog, OpensWithCaptionPromptEntriesAndInitialSelection)
{
    tlist_dialog dialog(nullptr, "Fruit", "Pick one:", &record, 2);
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [&] {
        HWND window = WaitForDialog("Fruit");
        if (!window)
            return;
        HWND list = ui::Control(window, LIST_ID);
        EXPECT_EQ("Pick one:", ui::Text(ui::Control(window, LIST_PROMPT_ID)));
        EXPECT_EQ(3, ui::ListCount(list));
        EXPECT_EQ("pear", ui::ListEntry(list, 0));
        EXPECT_EQ("apple", ui::ListEntry(list, 1));
        EXPECT_EQ("fig", ui::ListEntry(list, 2));
        EXPECT_EQ(1, ui::ListSelection(list));
        EXPECT_EQ(2, record.selected);
        EndWith(window, IDCANCEL);
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(nullptr, this_list_dialog);
    // Cancel keeps the constructor's selection.
    record.selected = 0;
    dialog.get_data(&record);
    EXPECT_EQ(2, record.selected);
}

TEST_F(ListDialog, CancelKeepsTheSelectionAfterTheHighlightMoved)
{
    tlist_dialog dialog(nullptr, "Fruit", "Pick one:", &record, 1);
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [] {
        HWND window = WaitForDialog("Fruit");
        if (!window)
            return;
        HWND list = ui::Control(window, LIST_ID);
        ui::ClickListEntry(list, 2);
        EXPECT_EQ(2, ui::ListSelection(list)) << "the highlight did not move";
        EndWith(window, IDCANCEL);
    });
    EXPECT_EQ(0, result);
    record.selected = 0;
    dialog.get_data(&record);
    EXPECT_EQ(1, record.selected);
}

// The list has the focus when the dialog opens: the arrow keys move its
// selection and Enter ends the dialog with it, without a click.
TEST_F(ListDialog, OpensWithTheFocusInTheListForTheKeys)
{
    tlist_dialog dialog(nullptr, "Fruit", "Pick one:", &record, 1);
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [] {
        HWND window = WaitForDialog("Fruit");
        if (!window)
            return;
        HWND list = ui::Control(window, LIST_ID);
        EXPECT_EQ(list, ui::FocusOf(window));
        ui::PressKey(window, VK_DOWN);
        EXPECT_EQ(1, ui::ListSelection(list));
        ui::PressKey(window, VK_RETURN);
        EXPECT_TRUE(ui::WaitForWindowGone(window));
    });
    EXPECT_EQ(1, result);
    dialog.get_data(&record);
    EXPECT_EQ(2, record.selected);
}

TEST_F(ListDialog, DoubleClickEndsLikeOkWithThatPosition)
{
    tlist_dialog dialog(nullptr, "Fruit", "Pick one:", &record, 1);
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [] {
        HWND window = WaitForDialog("Fruit");
        if (!window)
            return;
        HWND list = ui::Control(window, LIST_ID);
        ui::ClickListEntry(list, 1);
        EXPECT_TRUE(ui::IsShown(window)) << "a single click ended the dialog";
        ui::DoubleClickListEntry(list, 2);
        EXPECT_TRUE(ui::WaitForWindowGone(window));
    });
    EXPECT_EQ(1, result);
    dialog.get_data(&record);
    EXPECT_EQ(3, record.selected);
}

TEST_F(ListDialog, OkWithoutSelectionGivesZero)
{
    struct Case {
        int16_t initial;
        bool empty;
    };
    // An empty list, and a selection beyond the entries: nothing highlighted.
    for (const Case& c : {Case{1, true}, Case{7, false}, Case{0, false}}) {
        object_list none(1);
        tlist_box_data empty_record = {&none, 0};
        tlist_dialog dialog(nullptr, "Fruit", "Pick one:", c.empty ? &empty_record : &record,
                            c.initial);
        const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                     [] {
            HWND window = WaitForDialog("Fruit");
            if (!window)
                return;
            EXPECT_EQ(-1, ui::ListSelection(ui::Control(window, LIST_ID)));
            EndWith(window, IDOK);
        });
        EXPECT_EQ(1, result) << "initial " << c.initial;
        tlist_box_data out = {nullptr, 9};
        dialog.get_data(&out);
        EXPECT_EQ(0, out.selected) << "initial " << c.initial;
    }
}

TEST_F(LibraryDialogs, DataListDoubleClickWithoutSelectionOpensNoEditor)
{
    char text[41] = "Rectangle";
    ttyped_data_obj value("String Data", text, tdata_string, 40, "", 1);
    object_list values(1);
    values.add_item(&value);
    tlist_box_data record = {&values, 5};
    tdata_list_dialog dialog(nullptr, "Values", "Select Item:", &record, 0);
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [&] {
        HWND window = WaitForDialog("Values");
        if (!window)
            return;
        HWND list = ui::Control(window, LIST_ID);
        EXPECT_EQ(-1, ui::ListSelection(list));
        // The list box's notification as it comes with no entry selected.
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(LIST_ID, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(list));
        ui::Settle(window);
        EXPECT_EQ(1u, ui::TopLevelWindows(::GetCurrentProcessId()).size()) << "an editor opened";
        EXPECT_TRUE(ui::IsShown(window));
        // A real double-click selects the entry and edits it.
        ui::DoubleClickListEntry(list, 0);
        HWND prompt = WaitForDialog("String Data");
        if (prompt)
            ui::PressKey(prompt, VK_ESCAPE);
        EXPECT_TRUE(ui::WaitForWindowGone(prompt));
        EXPECT_EQ(0, ui::ListSelection(list));
        EndWith(window, IDCANCEL);
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, record.selected);
    EXPECT_STREQ("Rectangle", text);
    EXPECT_EQ(nullptr, this_data_list_dialog);
}

TEST_F(LibraryDialogs, StringDialogCutsToSeventyNineThenToTheBuffer)
{
    struct Case {
        int length;
        std::string typed;
        std::string expected;
    };
    const std::string ninety(90, 'q');
    const Case cases[] = {
        {80, ninety, std::string(79, 'q')},
        {40, std::string(60, 'r'), std::string(39, 'r')},
        {20, "", ""},
    };
    for (const Case& c : cases) {
        char buffer[80] = "start";
        const int result =
            RunDriven([&] { return string_dialog(nullptr, "Caption", "thing", c.length, buffer); },
                      [&] {
            HWND window = WaitForDialog("Caption");
            if (!window)
                return;
            HWND edit = ui::Control(window, EDIT_ID);
            EXPECT_EQ("start", ui::Text(edit));
            ui::ClearEdit(edit);
            if (!c.typed.empty())
                ui::TypeText(edit, c.typed);
            EndWith(window, IDOK);
            });
        EXPECT_EQ(1, result);
        EXPECT_EQ(c.expected, std::string(buffer)) << "length " << c.length;
        EXPECT_EQ(nullptr, this_input_dialog);
    }
}

TEST_F(LibraryDialogs, InputDialogReadsAtMostSeventyNineCharacters)
{
    tinput_dialog dialog(nullptr, "Caption", "Prompt:", std::string(100, 'i').c_str());
    EXPECT_EQ(std::string(80, 'i'), dialog.text);
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [] {
        HWND window = WaitForDialog("Caption");
        if (!window)
            return;
        EXPECT_EQ("Prompt:", ui::Text(ui::Control(window, 201)));
        HWND edit = ui::Control(window, EDIT_ID);
        ui::ClearEdit(edit);
        ui::TypeText(edit, std::string(90, 'o'));
        EndWith(window, IDOK);
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ(std::string(79, 'o'), dialog.text);
}

TEST_F(LibraryDialogs, InputDialogCancelKeepsTheInitialText)
{
    tinput_dialog dialog(nullptr, "Caption", "Prompt:", "initial");
    const int result = RunDriven([&] { return dialog.exec_dialog(); },
                                 [] {
        HWND window = WaitForDialog("Caption");
        if (!window)
            return;
        ui::TypeKeys("typed");
        EXPECT_NE("initial", ui::Text(ui::Control(window, EDIT_ID))) << "nothing was typed";
        EndWith(window, IDCANCEL);
    });
    EXPECT_EQ(0, result);
    EXPECT_STREQ("initial", dialog.text);
}

// The file name editor of a value whose length is given as 12: the chosen
// path fills the value's array of 80, cut to 79 characters.
TEST_F(LibraryDialogs, FileEditorStoresUpTo79CharactersWhateverTheValuesLength)
{
    for (const std::string& name :
         {std::string("FileEditor"), "FileEditor" + std::string(80, 'd')}) {
        const std::string chosen = ui::ScratchDirectory(name) + "\\PICKED.DAT";
        ASSERT_TRUE(ui::WriteTextFile(chosen, "x"));
        char value[81] = "filename.dat";
        ttyped_data_obj file("Input File Name", value, tdata_file_name, 12, "*.DAT", 1);
        RunDriven(
            [&] {
            file.get_new_value(nullptr, 80);
            return 0;
            },
            [&] {
            HWND window = WaitForDialog("Input File Name");
            if (!window)
                return;
            ui::TypeKeys(chosen);
            ui::PressKey(window, VK_RETURN);
            EXPECT_TRUE(ui::WaitForWindowGone(window));
        });
        EXPECT_EQ(chosen.substr(0, 79), std::string(value)) << name;
    }
}

TEST_F(LibraryDialogs, StringDialogOkUnchangedWritesTheSameText)
{
    char buffer[12] = "same";
    const int result =
        RunDriven([&] { return string_dialog(nullptr, "Caption", "thing", sizeof buffer, buffer); },
                  [] { ui::PressKey(WaitForDialog("Caption"), VK_RETURN); });
    EXPECT_EQ(1, result);
    EXPECT_STREQ("same", buffer);
}

}  // namespace

namespace {

TEST_F(LibraryDialogs, CancelledEditorsLeaveTheValueByteForByte)
{
    // Text, and behind its terminator what an earlier value left.
    char value[80];
    std::memset(value, 'z', sizeof value);
    std::memcpy(value, "filename.dat", 13);
    COLORREF* colour = reinterpret_cast<COLORREF*>(value + 60);
    *colour = 0x7F123456;
    char before[sizeof value];
    std::memcpy(before, value, sizeof value);

    struct Case {
        const char* title;  // of the editor that opens
        std::function<int()> run;
    };
    const Case cases[] = {
        {"Caption", [&] { return string_dialog(nullptr, "Caption", "thing", 40, value); }},
        // An empty title leaves the File Open dialog its own.
        {"Open", [&] { return get_file_name_dlg(nullptr, "*.DAT", "", value, 80); }},
        {"Color", [&] { return get_rgb_color(nullptr, colour); }},
    };
    for (const Case& c : cases) {
        const int result = RunDriven(c.run, [&] {
            HWND editor = WaitForDialog(c.title);
            if (!editor)
                return;
            ui::TypeKeys("new");
            EndWith(editor, IDCANCEL);
        });
        EXPECT_EQ(0, result) << c.title;
        EXPECT_EQ(0, std::memcmp(before, value, sizeof value)) << c.title;
    }
}

}  // namespace
