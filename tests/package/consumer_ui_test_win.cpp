// The program built against the installed package, driven as a user
// would: its own dialog, every dialog of the library from it, and what it
// saved after OK.
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int GREETING_TEXT_ID = 101, FRUIT_TEXT_ID = 102;
const int GREETING_ID = 111, FRUIT_ID = 112, SETTINGS_ID = 113;
const int EDIT_ID = 200, PROMPT_ID = 201, LIST_ID = 451, LIST_PROMPT_ID = 452;
const int MESSAGE_TEXT_ID = 0xFFFF;  // the static of a message box
const int TITLE_ENTRY = 0, FILE_ENTRY = 1, COLOUR_ENTRY = 2;

class PackageConsumer : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory =
            ui::ScratchDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
        program = ui::StartProgram(ui::WindowsPath(CONSUMER_EXE), directory);
        ASSERT_TRUE(program.Started());
        main = WaitFor("Package Consumer");
        ASSERT_NE(nullptr, main) << "the program's dialog did not open";
    }

    HWND WaitFor(const char* title)
    {
        HWND dialog = ui::WaitForWindow(program.Id(), "#32770", title);
        EXPECT_NE(nullptr, dialog) << "no dialog titled " << title;
        return dialog;
    }

    // One of the library's dialogs, opened with a button of the program's.
    HWND Open(int button, const char* title)
    {
        ui::Click(ui::Control(main, button));
        return WaitFor(title);
    }

    // An entry's editor, opened from the data list dialog.
    HWND Edit(HWND list_dialog, int entry, const char* title)
    {
        ui::DoubleClickListEntry(ui::Control(list_dialog, LIST_ID), entry);
        return WaitFor(title);
    }

    static void Close(HWND dialog, int button)
    {
        ui::Click(ui::Control(dialog, button));
        EXPECT_TRUE(ui::WaitForWindowGone(dialog));
    }

    // OK of the program's dialog: exit code 1, and what it saved.
    std::string Finish()
    {
        Close(main, IDOK);
        DWORD code = 0;
        EXPECT_TRUE(program.WaitForExit(10000, &code)) << "the program did not end";
        EXPECT_EQ(1u, code);
        // Written in text mode: a CR before each line feed.
        std::string saved = ui::ReadTextFile(directory + "\\settings.txt");
        saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
        return saved;
    }

    std::string directory;
    ui::PROGRAM program;
    HWND main = nullptr;
};

std::vector<std::string> Lines(HWND list_dialog)
{
    HWND list = ui::Control(list_dialog, LIST_ID);
    std::vector<std::string> lines;
    for (int i = 0; i < ui::ListCount(list); ++i)
        lines.push_back(ui::ListEntry(list, i));
    return lines;
}

// Types a path into File Open's file name field, which has the focus, and
// opens it.
void Choose(HWND file_open, const std::string& path)
{
    HWND name = ui::FocusOf(file_open);
    ui::ClearEdit(name);
    ui::TypeText(name, path);
    ui::PressKey(file_open, VK_RETURN);
    EXPECT_TRUE(ui::WaitForWindowGone(file_open));
}

// The view of the folder that File Open shows: a new one for every
// folder it goes to.
HWND FolderView(HWND file_open)
{
    return ::FindWindowExA(file_open, nullptr, "SHELLDLL_DefView", nullptr);
}

// Types a folder into File Open's file name field and opens it: the
// dialog goes there and stays open.
void Browse(HWND file_open, const std::string& folder)
{
    HWND before = FolderView(file_open);
    HWND name = ui::FocusOf(file_open);
    ui::ClearEdit(name);
    ui::TypeText(name, folder);
    ui::PressKey(file_open, VK_RETURN);
    EXPECT_TRUE(ui::WaitUntil([&] {
        HWND view = FolderView(file_open);
        return view && view != before;
    })) << "File Open did not go to "
        << folder;
    EXPECT_TRUE(ui::IsShown(file_open));
}

TEST_F(PackageConsumer, OwnDialogOpensThePromptAndTheListOfTexts)
{
    // Centred: its respond_wm_initdialog ends with the base's.
    RECT outer;
    ::GetWindowRect(main, &outer);
    EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2, outer.left);
    EXPECT_EQ("Greeting: hello", ui::Text(ui::Control(main, GREETING_TEXT_ID)));
    EXPECT_EQ("Fruit: none", ui::Text(ui::Control(main, FRUIT_TEXT_ID)));

    HWND prompt = Open(GREETING_ID, "Greeting");
    ASSERT_NE(nullptr, prompt);
    HWND edit = ui::Control(prompt, EDIT_ID);
    EXPECT_EQ("Say hello:", ui::Text(ui::Control(prompt, PROMPT_ID)));
    EXPECT_EQ("hello", ui::Text(edit));
    EXPECT_EQ(edit, ui::FocusOf(prompt));
    ui::PressKey(prompt, VK_END);
    ui::TypeKeys(" there");
    ui::PressKey(prompt, VK_RETURN);
    EXPECT_TRUE(ui::WaitForWindowGone(prompt));
    EXPECT_EQ("Greeting: hello there", ui::Text(ui::Control(main, GREETING_TEXT_ID)));

    // The list as insert and delete left it, nothing selected yet.
    HWND fruits = Open(FRUIT_ID, "Fruit");
    ASSERT_NE(nullptr, fruits);
    EXPECT_EQ("Pick one:", ui::Text(ui::Control(fruits, LIST_PROMPT_ID)));
    EXPECT_EQ((std::vector<std::string>{"apple", "pear", "plum"}), Lines(fruits));
    EXPECT_EQ(-1, ui::ListSelection(ui::Control(fruits, LIST_ID)));
    ui::DoubleClickListEntry(ui::Control(fruits, LIST_ID), 1);
    EXPECT_TRUE(ui::WaitForWindowGone(fruits));
    EXPECT_EQ("Fruit: pear", ui::Text(ui::Control(main, FRUIT_TEXT_ID)));

    EXPECT_EQ("greeting: hello there\nfruit: pear\nTitle: draft\nData File: start.dat\n"
              "Colour: RGB(0,128,255)\nnote: keep me\n",
              Finish());
}

// The file name's value has 16 characters and a note right behind it: a
// longer path is refused with a message and neither changes; a path that
// fits is stored whole.
TEST_F(PackageConsumer, DataListEditsEachValueWithinItsSize)
{
    const std::string too_long = directory + "\\measurements_of_the_first_quarter.dat";
    const std::string fits = "C:\\PKGTEST.DAT";
    ASSERT_TRUE(ui::WriteTextFile(too_long, "x"));
    ASSERT_TRUE(ui::WriteTextFile(fits, "x"));

    HWND settings = Open(SETTINGS_ID, "Settings");
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ((std::vector<std::string>{"Title: draft", "Data File: start.dat",
                                        "Colour: RGB(0,128,255)"}),
              Lines(settings));

    HWND file_open = Edit(settings, FILE_ENTRY, "Data File");
    ASSERT_NE(nullptr, file_open);
    Choose(file_open, too_long);
    HWND message = WaitFor("Data File");
    ASSERT_NE(nullptr, message);
    const std::string text = ui::Text(ui::Control(message, MESSAGE_TEXT_ID));
    EXPECT_NE(std::string::npos, text.find(too_long)) << text;
    EXPECT_NE(std::string::npos, text.find("holds a path of at most 15 characters")) << text;
    Close(message, IDOK);
    EXPECT_EQ("Data File: start.dat", Lines(settings)[FILE_ENTRY]);

    file_open = Edit(settings, FILE_ENTRY, "Data File");
    ASSERT_NE(nullptr, file_open);
    Choose(file_open, fits);
    EXPECT_EQ("Data File: " + fits, Lines(settings)[FILE_ENTRY]);

    HWND prompt = Edit(settings, TITLE_ENTRY, "Title");
    ASSERT_NE(nullptr, prompt);
    EXPECT_EQ("Enter new Title:", ui::Text(ui::Control(prompt, PROMPT_ID)));
    ui::ClearEdit(ui::Control(prompt, EDIT_ID));
    ui::TypeText(ui::Control(prompt, EDIT_ID), "final");
    Close(prompt, IDOK);
    EXPECT_EQ("Title: final", Lines(settings)[TITLE_ENTRY]);

    // The Colour dialog opens on the value; Cancel keeps it.
    HWND colour = Edit(settings, COLOUR_ENTRY, "Color");
    ASSERT_NE(nullptr, colour);
    const int RGB_FIELD_IDS[] = {706, 707, 708};
    const char* const VALUE[] = {"0", "128", "255"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(VALUE[i], ui::Text(ui::Control(colour, RGB_FIELD_IDS[i])));
    Close(colour, IDCANCEL);
    EXPECT_EQ("Colour: RGB(0,128,255)", Lines(settings)[COLOUR_ENTRY]);

    Close(settings, IDOK);
    EXPECT_EQ("greeting: hello\nfruit: none\nTitle: final\nData File: C:\\PKGTEST.DAT\n"
              "Colour: RGB(0,128,255)\nnote: keep me\n",
              Finish());
    ::DeleteFileA(fits.c_str());
}

// The program writes "settings.txt" in its current folder after OK: File
// Open leaves that folder where it was, whether the user chose a file in
// another folder after browsing there or browsed and cancelled.
TEST_F(PackageConsumer, FileOpenKeepsTheCurrentFolderAfterABrowseAndAChoice)
{
    // A short path: the value holds 15 characters.
    const std::string elsewhere = "C:\\DLGB", chosen = elsewhere + "\\P.DAT";
    ::CreateDirectoryA(elsewhere.c_str(), nullptr);
    ASSERT_TRUE(ui::WriteTextFile(chosen, "x"));
    HWND settings = Open(SETTINGS_ID, "Settings");
    ASSERT_NE(nullptr, settings);
    HWND file_open = Edit(settings, FILE_ENTRY, "Data File");
    ASSERT_NE(nullptr, file_open);
    Browse(file_open, elsewhere);
    Choose(file_open, "P.DAT");
    EXPECT_EQ("Data File: " + chosen, Lines(settings)[FILE_ENTRY]);
    Close(settings, IDOK);
    EXPECT_EQ("greeting: hello\nfruit: none\nTitle: draft\nData File: " + chosen
                  + "\nColour: RGB(0,128,255)\nnote: keep me\n",
              Finish());
    EXPECT_FALSE(ui::FileExists(elsewhere + "\\settings.txt")) << "saved in the folder browsed";
    ::DeleteFileA((elsewhere + "\\settings.txt").c_str());
    ::DeleteFileA(chosen.c_str());
    ::RemoveDirectoryA(elsewhere.c_str());
}

TEST_F(PackageConsumer, FileOpenKeepsTheCurrentFolderAfterABrowseAndCancel)
{
    const std::string elsewhere = ui::ScratchDirectory("elsewhere");
    HWND settings = Open(SETTINGS_ID, "Settings");
    ASSERT_NE(nullptr, settings);
    HWND file_open = Edit(settings, FILE_ENTRY, "Data File");
    ASSERT_NE(nullptr, file_open);
    Browse(file_open, elsewhere);
    Close(file_open, IDCANCEL);
    EXPECT_EQ("Data File: start.dat", Lines(settings)[FILE_ENTRY]);
    Close(settings, IDOK);
    EXPECT_EQ("greeting: hello\nfruit: none\nTitle: draft\nData File: start.dat\n"
              "Colour: RGB(0,128,255)\nnote: keep me\n",
              Finish());
    EXPECT_FALSE(ui::FileExists(elsewhere + "\\settings.txt")) << "saved in the folder browsed";
}

}  // namespace
