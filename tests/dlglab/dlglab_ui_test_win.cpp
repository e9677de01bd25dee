// The demonstration program driven as a user drives it: its main window,
// the menu, the data list dialog and the three editors.
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int LIST_ID = 451, LIST_PROMPT_ID = 452;
const int EDIT_ID = 200, PROMPT_ID = 201;
const int FILE_TYPES_ID = 1136;      // the File Open dialog's file types
const int MESSAGE_TEXT_ID = 0xFFFF;  // the static of a message box
const int BASIC_COLORS_ID = 720, CUSTOM_COLORS_ID = 721, DEFINE_CUSTOM_ID = 719;  // Colour dialog
const int FILE_ENTRY = 0, STRING_ENTRY = 1, COLOR_ENTRY = 2;

const char* const INITIAL_LINES[] = {"Input File Name: filename.dat", "String Data: Rectangle",
                                     "Rect Color: RGB(255,0,0)"};

class DlglabUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory =
            ui::ScratchDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
        program = ui::StartProgram(ui::WindowsPath(DLGLAB_EXE), directory);
        ASSERT_TRUE(program.Started());
        main = ui::WaitForWindow(program.Id(), "DataListDlg", "Data Object List Dialog Test");
        ASSERT_NE(nullptr, main) << "the main window did not open";
    }

    // Dialog, Dialog from the menu, by its mnemonics.
    HWND OpenListDialog()
    {
        ui::PressAltKey(main, 'D');
        ui::TypeKeys("d");
        HWND dialog = ui::WaitForWindow(program.Id(), "#32770", "Test Data List Dialog");
        EXPECT_NE(nullptr, dialog) << "the list dialog did not open";
        return dialog;
    }

    // Double-clicks an entry of the list dialog and waits for the editor.
    // Opens File Open from the list's file entry, types `typed` into its
    // file name field and takes it with Enter.
    void ChooseInFileOpen(HWND list_dialog, const std::string& typed)
    {
        HWND file_open = OpenEditor(list_dialog, FILE_ENTRY, "Input File Name");
        ASSERT_NE(nullptr, file_open);
        HWND name = ui::FileOpenNameField(file_open);
        ASSERT_NE(nullptr, name);
        ui::ClearEdit(name);
        ui::TypeText(name, typed);
        ui::PressKey(file_open, VK_RETURN);
        EXPECT_TRUE(ui::WaitForWindowGone(file_open));
    }

    HWND OpenEditor(HWND list_dialog, int entry, const char* title)
    {
        ui::DoubleClickListEntry(ui::Control(list_dialog, LIST_ID), entry);
        HWND editor = ui::WaitForWindow(program.Id(), "#32770", title);
        EXPECT_NE(nullptr, editor) << "no editor titled " << title;
        return editor;
    }

    static std::vector<std::string> Lines(HWND list_dialog)
    {
        HWND list = ui::Control(list_dialog, LIST_ID);
        std::vector<std::string> lines;
        for (int i = 0; i < ui::ListCount(list); ++i)
            lines.push_back(ui::ListEntry(list, i));
        return lines;
    }

    static std::string Line(HWND list_dialog, int entry)
    {
        return ui::ListEntry(ui::Control(list_dialog, LIST_ID), entry);
    }

    // After an editor closed: the list dialog still open, the entry still
    // selected and the list box focused.
    static void ExpectListBackOn(HWND list_dialog, int entry)
    {
        HWND list = ui::Control(list_dialog, LIST_ID);
        EXPECT_TRUE(ui::IsShown(list_dialog));
        EXPECT_EQ(3, ui::ListCount(list));
        EXPECT_EQ(entry, ui::ListSelection(list));
        EXPECT_EQ(list, ui::FocusOf(list_dialog));
    }

    // The text prompt of String Data opens on `text`; Escape closes it.
    void ExpectPromptStartsWith(HWND list_dialog, const std::string& text)
    {
        HWND prompt = OpenEditor(list_dialog, STRING_ENTRY, "String Data");
        ASSERT_NE(nullptr, prompt);
        EXPECT_EQ(text, ui::Text(ui::Control(prompt, EDIT_ID)));
        ui::PressKey(prompt, VK_ESCAPE);
        EXPECT_TRUE(ui::WaitForWindowGone(prompt));
    }

    void CloseWithOk(HWND dialog)
    {
        ui::Click(ui::Control(dialog, IDOK));
        EXPECT_TRUE(ui::WaitForWindowGone(dialog));
    }

    std::string directory;
    ui::PROGRAM program;
    HWND main = nullptr;
};

// Where the main window paints, from the system font that its paint
// context starts with.
struct LAYOUT {
    int x_width, x_height, line_height;
};

LAYOUT MainWindowLayout()
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(SYSTEM_FONT));
    SIZE x_size;
    ::GetTextExtentPoint32A(screen, "X", 1, &x_size);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return {x_size.cx, x_size.cy, static_cast<int>(static_cast<float>(x_size.cy) * 1.5f)};
}

// The top left of a window's client area as the screen shows it, read in
// one piece: which pixels are not white.
class INK {
public:
    INK(HWND window, int width, int height) : width(width), height(height), pixels(width * height)
    {
        POINT origin = {0, 0};
        ::ClientToScreen(window, &origin);
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        ::GdiFlush();
        std::memcpy(pixels.data(), bits, pixels.size() * sizeof(DWORD));
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
    }

    // The leftmost column with ink in rows top to bottom - 1; -1 for none.
    int LeftmostIn(int top, int bottom) const
    {
        int leftmost = -1;
        for (int y = top; y < bottom && y < height; ++y)
            for (int x = 0; x < width && (leftmost < 0 || x < leftmost); ++x)
                if ((pixels[y * width + x] & 0x00FFFFFF) != 0x00FFFFFF)
                    leftmost = x;
        return leftmost;
    }

private:
    int width, height;
    std::vector<DWORD> pixels;
};

// The colour the rectangle shows; CLR_INVALID unless its whole area and
// nothing around it has that colour (corners inside, one pixel outside
// each side white).
COLORREF RectangleColour(HWND main)
{
    const LAYOUT layout = MainWindowLayout();
    const int left = 5 * layout.x_width, right = 15 * layout.x_width;
    const int top = 5 * layout.line_height, bottom = 7 * layout.line_height;
    const COLORREF inside = ui::Pixel(main, left, top);
    const POINT corners[] = {{right - 1, top},
                             {left, bottom - 1},
                             {right - 1, bottom - 1},
                             {(left + right) / 2, (top + bottom) / 2}};
    for (const POINT& p : corners)
        if (ui::Pixel(main, p.x, p.y) != inside)
            return CLR_INVALID;
    const POINT outside[] = {{left - 1, top}, {right, top}, {left, top - 1}, {left, bottom}};
    for (const POINT& p : outside)
        if (ui::Pixel(main, p.x, p.y) != RGB(255, 255, 255))
            return CLR_INVALID;
    return inside;
}

// The rectangle's colour once it shows `expected`, or when the wait ends:
// the window repaints in its own time after what covered it has gone.
COLORREF RectangleColourOnceShown(HWND main, COLORREF expected)
{
    ui::WaitUntil([&] { return RectangleColour(main) == expected; }, 3000);
    return RectangleColour(main);
}

TEST_F(DlglabUi, MainWindowCoversTheScreenWithTheRedRectangleBelowTheLines)
{
    RECT outer;
    ::GetWindowRect(main, &outer);
    EXPECT_EQ(0, outer.left);
    EXPECT_EQ(0, outer.top);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), outer.right);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), outer.bottom);
    ui::Settle(main);
    EXPECT_EQ(RGB(255, 0, 0), RectangleColourOnceShown(main, RGB(255, 0, 0)));
}

TEST_F(DlglabUi, LinesStartFiveXWidthsInEveryLineHeightFromTheSecond)
{
    ui::Settle(main);
    const LAYOUT layout = MainWindowLayout();
    const int left = 5 * layout.x_width;
    const INK ink(main, left + 40 * layout.x_width, 4 * layout.line_height);
    EXPECT_EQ(-1, ink.LeftmostIn(0, layout.line_height)) << "ink above the first line";
    for (int line = 1; line <= 3; ++line) {
        const int top = line * layout.line_height;
        const int leftmost = ink.LeftmostIn(top, top + layout.x_height);
        EXPECT_GE(leftmost, left) << "line " << line;
        EXPECT_LT(leftmost, left + layout.x_width) << "line " << line;
        EXPECT_EQ(-1, ink.LeftmostIn(top + layout.x_height, top + layout.line_height))
            << "below line " << line;
    }
}

TEST_F(DlglabUi, DialogShowsTheLinesWithTheFirstSelectedEveryTime)
{
    for (int round = 0; round < 2; ++round) {
        HWND dialog = OpenListDialog();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ("Select Item:", ui::Text(ui::Control(dialog, LIST_PROMPT_ID)));
        EXPECT_EQ(std::vector<std::string>(std::begin(INITIAL_LINES), std::end(INITIAL_LINES)),
                  Lines(dialog));
        HWND list = ui::Control(dialog, LIST_ID);
        EXPECT_EQ(0, ui::ListSelection(list)) << "round " << round;
        // A single click only moves the selection.
        ui::ClickListEntry(list, 2);
        EXPECT_EQ(2, ui::ListSelection(list));
        EXPECT_TRUE(ui::IsShown(dialog));
        if (round == 0) {
            // An edit makes the colour the selected entry of the program's
            // record; the next opening still starts on the first.
            HWND colour = OpenEditor(dialog, COLOR_ENTRY, "Color");
            ASSERT_NE(nullptr, colour);
            ui::PressKey(colour, VK_ESCAPE);
            EXPECT_TRUE(ui::WaitForWindowGone(colour));
            ExpectListBackOn(dialog, COLOR_ENTRY);
            ui::Click(ui::Control(dialog, IDCANCEL));
            EXPECT_TRUE(ui::WaitForWindowGone(dialog));
        } else {
            CloseWithOk(dialog);
        }
    }
    EXPECT_FALSE(program.WaitForExit(0));
}

TEST_F(DlglabUi, StringEditShowsTheNewLineInPlace)
{
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    HWND prompt = OpenEditor(dialog, STRING_ENTRY, "String Data");
    ASSERT_NE(nullptr, prompt);
    HWND edit = ui::Control(prompt, EDIT_ID);
    EXPECT_EQ("Rectangle", ui::Text(edit));
    EXPECT_EQ(edit, ui::FocusOf(prompt));
    EXPECT_EQ("Enter new String Data:", ui::Text(ui::Control(prompt, PROMPT_ID)));

    ui::ClearEdit(edit);
    ui::TypeText(edit, "Square");
    CloseWithOk(prompt);
    EXPECT_EQ((std::vector<std::string>{INITIAL_LINES[FILE_ENTRY], "String Data: Square",
                                        INITIAL_LINES[COLOR_ENTRY]}),
              Lines(dialog));
    ExpectListBackOn(dialog, STRING_ENTRY);

    // The value itself changed: the next prompt starts from it.
    ExpectPromptStartsWith(dialog, "Square");
}

// From the keyboard alone, where the list put the focus: Down selects the
// second entry and F2 opens its editor as a double-click does, and the
// edited line shows; F2 opens the editor of whichever entry is selected;
// Enter is then OK of the list.
TEST_F(DlglabUi, DownAndF2EditTheSecondValueAndEnterClosesTheList)
{
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    ui::PressKey(dialog, VK_DOWN);
    ui::PressKey(dialog, VK_F2);
    HWND prompt = ui::WaitForWindow(program.Id(), "#32770", "String Data");
    ASSERT_NE(nullptr, prompt) << "F2 opened no editor";
    EXPECT_EQ(ui::Control(prompt, EDIT_ID), ui::FocusOf(prompt));
    ui::PressKey(prompt, VK_END);
    ui::TypeKeys("s");
    ui::PressKey(prompt, VK_RETURN);
    EXPECT_TRUE(ui::WaitForWindowGone(prompt));
    EXPECT_EQ("String Data: Rectangles", Line(dialog, STRING_ENTRY));
    ExpectListBackOn(dialog, STRING_ENTRY);

    struct Case {
        WORD key;  // moves the selection to entry
        int entry;
        const char* editor;
    };
    for (const Case& c :
         {Case{VK_DOWN, COLOR_ENTRY, "Color"}, Case{VK_HOME, FILE_ENTRY, "Input File Name"}}) {
        ui::PressKey(dialog, c.key);
        ui::PressKey(dialog, VK_F2);
        HWND editor = ui::WaitForWindow(program.Id(), "#32770", c.editor);
        ASSERT_NE(nullptr, editor) << "F2 opened no " << c.editor;
        ui::PressKey(editor, VK_ESCAPE);
        EXPECT_TRUE(ui::WaitForWindowGone(editor));
        ExpectListBackOn(dialog, c.entry);
    }

    ui::PressKey(dialog, VK_RETURN);
    EXPECT_TRUE(ui::WaitForWindowGone(dialog)) << "Enter did not close the list";
}

TEST_F(DlglabUi, StringCancelKeepsTheValue)
{
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    HWND prompt = OpenEditor(dialog, STRING_ENTRY, "String Data");
    ASSERT_NE(nullptr, prompt);
    ui::TypeText(ui::Control(prompt, EDIT_ID), "Changed");
    ui::Click(ui::Control(prompt, IDCANCEL));
    EXPECT_TRUE(ui::WaitForWindowGone(prompt));
    EXPECT_EQ(INITIAL_LINES[STRING_ENTRY], Line(dialog, STRING_ENTRY));
    ExpectListBackOn(dialog, STRING_ENTRY);

    ExpectPromptStartsWith(dialog, "Rectangle");
}

TEST_F(DlglabUi, LongTextIsCutToTheValuesLength)
{
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    HWND prompt = OpenEditor(dialog, STRING_ENTRY, "String Data");
    ASSERT_NE(nullptr, prompt);
    HWND edit = ui::Control(prompt, EDIT_ID);
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += static_cast<char>('a' + i % 26);
    ui::ClearEdit(edit);
    ui::TypeText(edit, sixty);
    ASSERT_EQ(sixty, ui::Text(edit));
    CloseWithOk(prompt);
    // The text's array holds 40 characters with the terminator.
    EXPECT_EQ("String Data: " + sixty.substr(0, 39), Line(dialog, STRING_ENTRY));
}

TEST_F(DlglabUi, FileOpenStartsOnThePatternAndCancelKeepsTheLine)
{
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    HWND file_open = OpenEditor(dialog, FILE_ENTRY, "Input File Name");
    ASSERT_NE(nullptr, file_open);
    // The pattern is the initial file name and the one filter offered.
    HWND name = ui::FileOpenNameField(file_open);
    EXPECT_TRUE(ui::WaitUntil([&] { return ui::Text(name) == "*.DAT"; })) << ui::Text(name);
    HWND types = ui::Control(file_open, FILE_TYPES_ID);
    EXPECT_EQ(1, ui::ListCount(types));
    EXPECT_EQ("*.DAT", ui::ListEntry(types, ui::ListSelection(types)));
    ui::Click(ui::Control(file_open, IDCANCEL));
    EXPECT_TRUE(ui::WaitForWindowGone(file_open));
    EXPECT_EQ(INITIAL_LINES[FILE_ENTRY], Line(dialog, FILE_ENTRY));
    ExpectListBackOn(dialog, FILE_ENTRY);
}

TEST_F(DlglabUi, FileOpenStoresTheFullPathWithTheDefaultExtension)
{
    // On drive C:, so that the path fits the value's 80 characters however
    // deep the build lies.
    const std::string chosen = "C:\\DLGPICK.DAT";
    ASSERT_TRUE(ui::WriteTextFile(chosen, "x"));
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    // Typed without its extension: the dialog adds "DAT" and gives the
    // full path.  (Wine takes the extension from the filter first, so this
    // shows the path, not which of filter and default extension gave it.)
    ChooseInFileOpen(dialog, "C:\\DLGPICK");
    EXPECT_EQ("Input File Name: " + chosen, Line(dialog, FILE_ENTRY));
    ExpectListBackOn(dialog, FILE_ENTRY);
    ::DeleteFileA(chosen.c_str());
}

// The value holds 80 characters with its terminator: a longer path is
// refused with a message, and the value keeps its old path.
TEST_F(DlglabUi, FileOpenRefusesAPathLongerThanTheValue)
{
    const std::string chosen = directory + "\\PICKED.DAT";
    ASSERT_GT(chosen.size(), 79u);
    ASSERT_TRUE(ui::WriteTextFile(chosen, "x"));
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    ChooseInFileOpen(dialog, chosen);
    HWND message = ui::WaitForWindow(program.Id(), "#32770", "Input File Name");
    ASSERT_NE(nullptr, message) << "no message";
    const std::string text = ui::Text(ui::Control(message, MESSAGE_TEXT_ID));
    EXPECT_NE(std::string::npos, text.find(chosen)) << text;
    EXPECT_NE(std::string::npos, text.find("holds a path of at most 79 characters")) << text;
    ui::Click(ui::Control(message, IDOK));
    EXPECT_TRUE(ui::WaitForWindowGone(message));
    EXPECT_EQ(INITIAL_LINES[FILE_ENTRY], Line(dialog, FILE_ENTRY));
    ExpectListBackOn(dialog, FILE_ENTRY);
}

// "Rect Color: RGB(r,g,b)" as a colour; CLR_INVALID when it is not.
COLORREF LineColour(const std::string& line)
{
    unsigned red, green, blue;
    if (std::sscanf(line.c_str(), "Rect Color: RGB(%u,%u,%u)", &red, &green, &blue) != 3)
        return CLR_INVALID;
    return RGB(red, green, blue);
}

TEST_F(DlglabUi, ColourChosenChangesTheLineAndTheRectangle)
{
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    HWND colour = OpenEditor(dialog, COLOR_ENTRY, "Color");
    ASSERT_NE(nullptr, colour);
    EXPECT_FALSE(::IsWindowEnabled(ui::Control(colour, DEFINE_CUSTOM_ID)));
    // The first custom colour cell is white.
    HWND custom = ui::Control(colour, CUSTOM_COLORS_ID);
    RECT area;
    ::GetClientRect(custom, &area);
    EXPECT_EQ(RGB(255, 255, 255), ui::Pixel(custom, area.right / 16, area.bottom / 4));

    // The first basic colour, then OK.
    HWND basic = ui::Control(colour, BASIC_COLORS_ID);
    ::GetClientRect(basic, &area);
    ui::ClickAt(basic, area.right / 16, area.bottom / 12);
    CloseWithOk(colour);
    const COLORREF chosen = LineColour(Line(dialog, COLOR_ENTRY));
    ASSERT_NE(CLR_INVALID, chosen) << Line(dialog, COLOR_ENTRY);
    EXPECT_NE(RGB(255, 0, 0), chosen);
    ExpectListBackOn(dialog, COLOR_ENTRY);

    // Cancel of the list does not undo the edit; the window repaints.
    ui::Click(ui::Control(dialog, IDCANCEL));
    EXPECT_TRUE(ui::WaitForWindowGone(dialog));
    ui::Settle(main);
    EXPECT_EQ(chosen, RectangleColourOnceShown(main, chosen));
}

TEST_F(DlglabUi, ColourCancelKeepsTheLine)
{
    HWND dialog = OpenListDialog();
    ASSERT_NE(nullptr, dialog);
    HWND colour = OpenEditor(dialog, COLOR_ENTRY, "Color");
    ASSERT_NE(nullptr, colour);
    // It opens on the current colour: red.
    const int RGB_FIELD_IDS[] = {706, 707, 708};
    const char* const RED[] = {"255", "0", "0"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RED[i], ui::Text(ui::Control(colour, RGB_FIELD_IDS[i])))
            << "field " << RGB_FIELD_IDS[i];
    ui::PressKey(colour, VK_ESCAPE);
    EXPECT_TRUE(ui::WaitForWindowGone(colour));
    EXPECT_EQ(INITIAL_LINES[COLOR_ENTRY], Line(dialog, COLOR_ENTRY));
    ExpectListBackOn(dialog, COLOR_ENTRY);
}

TEST_F(DlglabUi, OtherCommandsDoNothing)
{
    ::PostMessageA(main, WM_COMMAND, 152, 0);
    ui::Settle(main);
    EXPECT_EQ(1u, ui::TopLevelWindows(program.Id()).size());
    EXPECT_FALSE(program.WaitForExit(0));
}

TEST_F(DlglabUi, FileExitEndsWithExitCodeZero)
{
    ui::PressAltKey(main, 'F');
    ui::TypeKeys("x");
    DWORD code = 1;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(0u, code);
}

}  // namespace
