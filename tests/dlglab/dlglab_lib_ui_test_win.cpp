// The library's dialogs run in this test program, from the demonstration
// program's resources, and driven from a second thread as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "dlglab/dxcomdlg.h"
#include "dlglab/dxdatobj.h"
#include "dlglab/dxdlg.h"
#include "dlglab/dxinpdlg.h"
#include "dlglab/dxlstdlg.h"
#include "dlglab/dxobjlst.h"
#include "tests/support/importpatch.h"
#include "tests/support/ui.h"

namespace {

// What the reference says a caller may use compiles outside a subclass;
// what it says is for subclasses does not.
#define CALLER_SEES(member)                                                                        \
    template <class T, class = void>                                                               \
    struct caller_sees_##member : std::false_type {                                                \
    };                                                                                             \
    template <class T>                                                                             \
    struct caller_sees_##member<T, std::void_t<decltype(&T::member)>> : std::true_type {           \
    };
CALLER_SEES(exec_dialog)
CALLER_SEES(text)
CALLER_SEES(get_data)
CALLER_SEES(hwnd)
CALLER_SEES(result)
CALLER_SEES(caption)
CALLER_SEES(parent)
CALLER_SEES(selected)
#undef CALLER_SEES
static_assert(caller_sees_exec_dialog<tdialog>::value && caller_sees_text<tinput_dialog>::value
              && caller_sees_get_data<tdata_list_dialog>::value);
static_assert(!caller_sees_hwnd<tdialog>::value && !caller_sees_result<tinput_dialog>::value
              && !caller_sees_caption<tlist_dialog>::value
              && !caller_sees_parent<tdata_list_dialog>::value
              && !caller_sees_selected<tlist_dialog>::value);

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

// A plain dialog that gives itself a size of its own before the base
// centres it.
class SIZED_DIALOG : public tdialog {
public:
    SIZED_DIALOG(int width, int height)
        : tdialog(nullptr, "LIST_DIALOG", nullptr), width(width), height(height)
    {
    }
    BOOL respond_wm_initdialog() override
    {
        ::SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        return tdialog::respond_wm_initdialog();
    }

private:
    int width, height;
};

// The centring divides the screen's size less the dialog's in signed
// arithmetic, truncating toward zero: a dialog larger than the screen gets
// a negative position, not 0 and not a wrapped-around one.
TEST_F(LibraryDialogs, DialogLargerThanTheScreenIsCentredAtANegativePosition)
{
    const int screen_width = ::GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int width, height, x, y;
    };
    const Case cases[] = {
        {screen_width + 201, screen_height + 101, -100, -50},
        // Half a pixel over: truncated to 0, not rounded down to -1.
        {screen_width + 1, screen_height + 3, 0, -1},
    };
    for (const Case& c : cases) {
        SIZED_DIALOG dialog(c.width, c.height);
        RunDriven([&] { return dialog.exec_dialog(); },
                  [&] {
            HWND window = WaitForDialog("SETUP PARAMETERS");
            if (!window)
                return;
            RECT outer;
            ::GetWindowRect(window, &outer);
            EXPECT_EQ(c.width, outer.right - outer.left);
            EXPECT_EQ(c.height, outer.bottom - outer.top);
            EXPECT_EQ(c.x, outer.left) << c.width << " by " << c.height;
            EXPECT_EQ(c.y, outer.top) << c.width << " by " << c.height;
            ui::PressKey(window, VK_ESCAPE);
            EXPECT_TRUE(ui::WaitForWindowGone(window));
        });
    }
}

// A plain dialog whose resource can be changed between runs.
class RENAMED_DIALOG : public tdialog {
public:
    explicit RENAMED_DIALOG(HWND parent) : tdialog(parent, "LIST_DIALOG", "") {}
    void Rename(const char* name) { dialog_name = name; }
};

// Waits for the run to return; fails if a window opens instead.
void ExpectNoWindow()
{
    const auto opened = [] { return ui::TopLevelWindows(::GetCurrentProcessId()); };
    ui::WaitUntil([&] { return run_returned || !opened().empty(); });
    for (HWND window : opened()) {
        ADD_FAILURE() << "a window opened: " << ui::Text(window);
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

// A run after an OK whose dialog cannot be created gives 0, not the 1 of
// the run before.
TEST_F(LibraryDialogs, RunWhoseDialogCannotBeCreatedGivesZeroAfterAnOk)
{
    struct Case {
        const char* fault;
        std::function<void(RENAMED_DIALOG&, HWND)> plant;
    };
    const Case cases[] = {
        {"resource missing", [](RENAMED_DIALOG& dialog, HWND) { dialog.Rename("NO_SUCH_DIALOG"); }},
        {"owner destroyed", [](RENAMED_DIALOG&, HWND owner) { ::DestroyWindow(owner); }},
    };
    for (const Case& c : cases) {
        HWND owner = ::CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
        ASSERT_NE(nullptr, owner);
        RENAMED_DIALOG dialog(owner);
        EXPECT_EQ(1, RunDriven([&] { return dialog.exec_dialog(); },
                               [] { ui::PressKey(WaitForDialog("SETUP PARAMETERS"), VK_RETURN); }))
            << c.fault;
        c.plant(dialog, owner);
        EXPECT_EQ(0, RunDriven([&] { return dialog.exec_dialog(); }, ExpectNoWindow)) << c.fault;
        ::DestroyWindow(owner);
    }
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

// The dialogs whose SendDlgItemMessage calls were made while the patch
// below stands.
std::vector<HWND> messaged_dialogs;

LRESULT WINAPI RecordDialogMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    messaged_dialogs.push_back(dialog);
    using SEND = LRESULT(WINAPI*)(HWND, int, UINT, WPARAM, LPARAM);
    static const SEND real = reinterpret_cast<SEND>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("user32.dll"), "SendDlgItemMessageA")));
    return real(dialog, id, message, wParam, lParam);
}

// Once its run has ended, the handle a list dialog had may name another
// window: its destructor sends nothing to any window, whether the dialog
// ran (ended by OK, by Cancel, or never created) or not.
TEST_F(ListDialog, DestructorReachesNoWindowAfterTheRun)
{
    struct Case {
        const char* run;
        std::function<void(tlist_dialog&)> make;
    };
    const auto end_with = [](WORD key) {
        return [key](tlist_dialog& dialog) {
            RunDriven([&] { return dialog.exec_dialog(); },
                      [key] { ui::PressKey(WaitForDialog("Fruit"), key); });
        };
    };
    const Case cases[] =
        {
            {"never run", [](tlist_dialog&) {}},
            {"OK", end_with(VK_RETURN)},
            {"Cancel", end_with(VK_ESCAPE)},
            {"no dialog",
             [](tlist_dialog& dialog) {
        const HINSTANCE instance = gdlg_instance;
        gdlg_instance = ::GetModuleHandleA("user32.dll");  // holds no LIST_DIALOG
        RunDriven([&] { return dialog.exec_dialog(); }, ExpectNoWindow);
        gdlg_instance = instance;
             }},
    };
    for (const Case& c : cases) {
        auto* dialog = new tlist_dialog(nullptr, "Fruit", "Pick one:", &record, 1);
        c.make(*dialog);
        messaged_dialogs.clear();
        {
            const ui::IMPORTPATCH patch("USER32.dll", "SendDlgItemMessageA",
                                        reinterpret_cast<const void*>(&RecordDialogMessage));
            ASSERT_TRUE(patch.Applied());
            delete dialog;
        }
        EXPECT_TRUE(messaged_dialogs.empty())
            << c.run << ": the destructor sent to " << messaged_dialogs.size() << " window(s)";
    }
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

// A value of 16 characters with whatever follows it in memory.
struct SHORT_VALUE {
    char path[16];
    char after[64];
};

// A file of this prefix's drive C: made for a test and removed after it;
// its path is short enough for small values.
class ROOT_FILE {
public:
    explicit ROOT_FILE(const std::wstring& name) : path(L"C:\\" + name)
    {
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, file);
        ::CloseHandle(file);
    }
    ~ROOT_FILE() { ::DeleteFileW(path.c_str()); }
    ROOT_FILE(const ROOT_FILE&) = delete;
    ROOT_FILE& operator=(const ROOT_FILE&) = delete;

    std::wstring path;
};

// Puts `path` into the File Open dialog's file name field, as a paste
// would (the keyboard types ASCII only), and opens it.
void ChooseInFileOpen(HWND file_open, const std::wstring& path)
{
    HWND field = ui::FocusOf(file_open);
    ::SetWindowTextW(field, path.c_str());
    ui::PressKey(file_open, VK_RETURN);
    EXPECT_TRUE(ui::WaitForWindowGone(file_open));
}

std::wstring WideText(HWND window)
{
    std::wstring text(::GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(::GetWindowTextW(window, &text[0], static_cast<int>(text.size())));
    return text;
}

// The message of the refused path, closed with OK: it names the path and
// says why.
void ExpectRefusal(const char* caption, const std::wstring& path, const std::string& why)
{
    HWND box = WaitForDialog(caption);
    if (!box)
        return;
    const std::wstring text = WideText(ui::Control(box, MESSAGE_TEXT_ID));
    const std::string shown = ui::Text(ui::Control(box, MESSAGE_TEXT_ID));
    EXPECT_NE(std::string::npos, text.find(path)) << shown;
    EXPECT_NE(std::string::npos, shown.find(why)) << shown;
    EXPECT_NE(std::string::npos, shown.find("The value is left as it was.")) << shown;
    EndWith(box, IDOK);
}

std::string Narrow(const std::wstring& wide)
{
    return std::string(wide.begin(), wide.end());
}

// The editor writes at most the value's size, terminator included: a path
// that fits is stored whole, one that does not is refused with a message
// and leaves the value and the bytes after it as they were.  File Open
// itself has room for paths longer than the 256 of its old buffer.
TEST_F(LibraryDialogs, FileEditorStoresWhatFitsAndRefusesTheRestWithAMessage)
{
    // A path of 258 characters: more than the old buffer's 256, less than
    // the MAX_PATH that Wine's dialog holds.
    char here[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, here);
    const std::string long_folder =
        ui::ScratchDirectory(std::string(258 - std::strlen(here) - 12, 'd'));
    ASSERT_TRUE(ui::WriteTextFile(long_folder + "\\PICKED.DAT", "x"));
    const std::wstring long_path =
        std::wstring(long_folder.begin(), long_folder.end()) + L"\\PICKED.DAT";
    ASSERT_EQ(258u, long_path.size());
    const ROOT_FILE fits(L"ABCDEFGH.DAT"), one_over(L"ABCDEFGHI.DAT");
    // A Cyrillic and a Hebrew letter: no ANSI code page but UTF-8 holds
    // both (Wine's under LANG=C.UTF-8 is 1252).
    const ROOT_FILE foreign(L"\x0416\x05D0.DAT");
    ASSERT_NE(static_cast<UINT>(CP_UTF8), ::GetACP());

    struct Case {
        std::wstring path;
        int size;
        int result;
        std::string why;  // in the message; empty: none shows
    };
    const Case cases[] = {
        {fits.path, 16, 1, ""},
        {one_over.path, 16, 0, "is 16 characters long; this value holds a path of at most 15"},
        {long_path, 16, 0, "holds a path of at most 15 characters"},
        {foreign.path, 16, 0, "letters that this value cannot hold"},
        {long_path, static_cast<int>(long_path.size()) + 1, 1, ""},
    };
    for (const Case& c : cases) {
        std::vector<char> value(c.size + 64, 'z');
        std::memcpy(value.data(), "start.dat", 10);
        const std::vector<char> before = value;
        const int result = RunDriven(
            [&] { return get_file_name_dlg(nullptr, "*.DAT", "Data File", value.data(), c.size); },
            [&] {
            HWND file_open = WaitForDialog("Data File");
            if (!file_open)
                return;
            ChooseInFileOpen(file_open, c.path);
            if (!c.why.empty())
                ExpectRefusal("Data File", c.path, c.why);
            });
        const std::string path = Narrow(c.path);
        EXPECT_EQ(c.result, result) << path;
        if (c.result) {
            EXPECT_EQ(path, std::string(value.data())) << "stored whole";
            EXPECT_TRUE(std::equal(before.begin() + c.size, before.end(), value.begin() + c.size))
                << "written past the value: " << path;
        } else {
            EXPECT_TRUE(before == value) << "the value changed: " << path;
        }
    }
}

// The prompt's text is one of the ANSI code page, 1252 here: an entry
// with a letter that it cannot hold, typed or pasted, is refused with a
// message naming it, and the prompt stays open on it with the focus in the
// field, the buffer unchanged; letters of the code page beyond ASCII are
// stored in it.
TEST_F(LibraryDialogs, StringDialogRefusesLettersOutsideTheCodePage)
{
    ASSERT_EQ(1252u, ::GetACP());
    struct Case {
        const char* name;
        bool paste;  // else typed
        std::wstring entry;
        const char* stored;  // null: refused
    };
    const Case cases[] = {
        {"Cyrillic, typed", false, L"\x0418\x0432\x0430\x043D", nullptr},  // Иван
        {"Cyrillic and 1252, pasted", true, L"\x0418\x0432\x0430\x043D \x0160mit", nullptr},
        // Ł and ź have look-alikes in 1252 (L, z), which are not the letters.
        {"look-alikes", true,
         L"\x0141\x00F3"
         L"d\x017A",
         nullptr},  // Łódź
        {"1252 beyond ASCII", true,
         L"M\x00FCller \x017Di\x017E"
         L"ek",
         "M\xFCller \x8Ei\x9E"
         "ek"},  // Müller Žižek
    };
    for (const Case& c : cases) {
        char buffer[41] = "start";
        const int result = RunDriven(
            [&] { return string_dialog(nullptr, "Caption", "name", sizeof buffer, buffer); },
            [&] {
            HWND prompt = WaitForDialog("Caption");
            if (!prompt)
                return;
            HWND edit = ui::Control(prompt, EDIT_ID);
            ui::ClearEdit(edit);
            if (c.paste)
                ui::PasteText(prompt, c.entry);
            else
                ui::TypeUnicode(prompt, c.entry);
            EXPECT_TRUE(WideText(edit) == c.entry) << "not in the field: " << ui::Text(edit);
            ui::PressKey(prompt, VK_RETURN);
            if (c.stored) {
                EXPECT_TRUE(ui::WaitForWindowGone(prompt));
                return;
            }
            HWND box = WaitForDialog("Caption");
            if (!box || box == prompt) {
                ADD_FAILURE() << "no message for " << c.name;
                EndWith(prompt, IDCANCEL);
                return;
            }
            const std::wstring text = WideText(ui::Control(box, MESSAGE_TEXT_ID));
            EXPECT_NE(std::wstring::npos, text.find(L"The text\n\n" + c.entry + L"\n\n"))
                << ui::Text(ui::Control(box, MESSAGE_TEXT_ID));
            EXPECT_NE(std::wstring::npos,
                      text.find(L"has letters that this value cannot hold: they are outside its "
                                L"character set, code page 1252."));
            EXPECT_NE(std::wstring::npos,
                      text.find(L"Change them, or cancel to leave the value as it was."));
            EndWith(box, IDOK);
            // Still open on the entry, the field focused; the user changes it.
            EXPECT_TRUE(ui::IsShown(prompt));
            EXPECT_EQ(edit, ui::FocusOf(prompt));
            EXPECT_TRUE(WideText(edit) == c.entry);
            EXPECT_STREQ("start", buffer);
            ui::ClearEdit(edit);
            ui::TypeText(edit, "Ivan");
            EndWith(prompt, IDOK);
            });
        EXPECT_EQ(1, result) << c.name;
        EXPECT_STREQ(c.stored ? c.stored : "Ivan", buffer) << c.name;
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
