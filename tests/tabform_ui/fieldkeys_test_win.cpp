// TABFORM run for real with the keys that prefill, hide, restrict, lock,
// browse for and explain fields, used as a user would: typing where the
// focus is, pasting, choosing in File Open and the folder picker, resting
// the mouse on a field; then the profile it leaves is read back.
#include "tests/support/casename.h"
#include "tests/support/ui.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two tabs (ids 3, 4), so the items start at id 5:
//   page 0: NAME label 5, field 6; PIN 7, 8; AGE 9, 10; ID 11, 12;
//           NEWS check box 13; SIZE label 14, list 15
//   page 1: FILE label 16, field 17, button 18; DIR 19, 20, 21
const char SCRIPT[] =
    "DIALOG|VAR=TABFORM|LABEL=Keys Form|OK=OK|CANCEL=Cancel|G0=Fields|G1=Paths\n"
    "EDIT|VAR=NAME|LABEL=&Name:|WIDTH=20|DEFAULT=Ann Smith|TIP=Your full name|GROUP=0\n"
    "EDIT|VAR=PIN|LABEL=PIN:|PASSWORD=1|GROUP=0\n"
    "EDIT|VAR=AGE|LABEL=Age:|NUMBER=1|DEFAULT=42|GROUP=0\n"
    "EDIT|VAR=ID|LABEL=Id:|READONLY=1|DEFAULT=none|GROUP=0\n"
    "CHECK|VAR=NEWS|LABEL=News|DEFAULT=1|GROUP=0\n"
    "RADIO|VAR=SIZE|LABEL=Size:|R0=Small|R1=Medium|R2=Large|DEFAULT=2|GROUP=0\n"
    "EDIT|VAR=FILE|LABEL=File:|WIDTH=30|BROWSE=FILE|GROUP=1\n"
    "EDIT|VAR=DIR|LABEL=Folder:|WIDTH=30|BROWSE=DIR|GROUP=1\n"
    "EDIT|VAR=CITY|LABEL=City:|DEFAULT=Rome  |GROUP=1\n"
    "EDIT|VAR=TOWN|LABEL=Town:|DEFAULT=\"Turin\"|GROUP=1\n"
    "ENDDIALOG\n";

const int PATHS_TAB = 4;
const int NAME_LABEL = 5, NAME_FIELD = 6, PIN_FIELD = 8, AGE_FIELD = 10, ID_FIELD = 12;
const int NEWS_CHECK = 13, SIZE_LIST = 15;
const int FILE_FIELD = 17, FILE_BUTTON = 18, DIR_FIELD = 20, DIR_BUTTON = 21, CITY_FIELD = 23,
          TOWN_FIELD = 25;

bool PutOnClipboard(const std::string& text)
{
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool put = false;
    if (block) {
        ::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
        ::GlobalUnlock(block);
        put = ::SetClipboardData(CF_TEXT, block) != nullptr;
        if (!put)
            ::GlobalFree(block);
    }
    ::CloseClipboard();
    return put;
}

std::string ClassOf(HWND window)
{
    char name[64] = "";
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// The tool that a tooltip of another process shows now: the window it
// belongs to and its text, read through memory lent in that process (a
// tooltip's messages carry pointers, which no process boundary converts).
struct SHOWNTIP {
    HWND tool = nullptr;
    std::wstring text;
};

SHOWNTIP CurrentTip(HANDLE process, HWND tips)
{
    SHOWNTIP shown;
    const SIZE_T textRoom = 256;
    const SIZE_T size = sizeof(TOOLINFOW) + textRoom * sizeof(wchar_t);
    char* lent = static_cast<char*>(
        ::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!lent)
        return shown;
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = reinterpret_cast<wchar_t*>(lent + sizeof tool);
    std::vector<wchar_t> text(textRoom, L'\0');
    if (::WriteProcessMemory(process, lent, &tool, sizeof tool, nullptr)
        && ::WriteProcessMemory(process, lent + sizeof tool, text.data(), textRoom, nullptr)
        && ::SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(lent))
        && ::ReadProcessMemory(process, lent, &tool, sizeof tool, nullptr)
        && ::ReadProcessMemory(process, lent + sizeof tool, text.data(),
                               (textRoom - 1) * sizeof(wchar_t), nullptr)) {
        shown.tool = reinterpret_cast<HWND>(tool.uId);
        shown.text = text.data();
    }
    ::VirtualFreeEx(process, lent, 0, MEM_RELEASE);
    return shown;
}

void SaveScreenshot(HWND window, const std::string& path);

class FieldKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory = ui::ScratchDirectory(RunningTestName());
        exe = directory + "\\tabform.exe";
        ASSERT_TRUE(ui::CopyOneFile(ui::WindowsPath(TABFORM_EXE), exe));
        ui::WriteTextFile(Path("TABFORM.DLG"), SCRIPT);
    }

    std::string Path(const std::string& file) const { return directory + "\\" + file; }
    void WriteProfile(const std::string& text) { ui::WriteTextFile(Path("TABFORM.INI"), text); }
    std::string Profile() const { return ui::ReadTextFile(Path("TABFORM.INI")); }
    std::string Value(const char* key) const
    {
        return ui::IniValue(Path("TABFORM.INI"), "DEFAULT", key);
    }

    void Open()
    {
        program = ui::StartProgram(exe, directory);
        ASSERT_TRUE(program.Started());
        dialog = ui::WaitForWindow(program.Id(), "#32770", "Keys Form");
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
        ui::Settle(dialog);
    }

    // Enter where the focus is, which may be on a button of a field.
    void PressOkAndExpectEnded()
    {
        ui::PressKey(dialog, VK_RETURN);
        ExpectEnded();
    }
    // OK itself.
    void PressOk()
    {
        ui::Click(Item(IDOK));
        ExpectEnded();
    }
    void ExpectEnded()
    {
        DWORD code = 99;
        ASSERT_TRUE(program.WaitForExit(10000, &code)) << "the program did not end";
        EXPECT_EQ(code, 0u);
    }

    // Tab from the focus `count` times; the control that has it then.
    HWND TabOn(int count)
    {
        for (int i = 0; i < count; ++i)
            ui::PressKey(dialog, VK_TAB);
        return ui::FocusOf(dialog);
    }

    // A top-level dialog of the program other than its own, opened by a
    // button of it.
    HWND OpenedDialog()
    {
        HWND found = nullptr;
        ui::WaitUntil(
            [&] {
            for (HWND window : ui::TopLevelWindows(program.Id()))
                if (window != dialog && ClassOf(window) == "#32770")
                    found = window;
            return found != nullptr;
            },
            10000);
        if (found)
            ui::Settle(found);
        return found;
    }

    // The program's tooltip window while it is shown, else null.
    HWND ShownTooltip()
    {
        for (HWND window : ui::TopLevelWindows(program.Id()))
            if (ClassOf(window) == "tooltips_class32")
                return window;
        return nullptr;
    }

    HWND Item(int id) const { return ui::Control(dialog, id); }

    std::string directory, exe;
    ui::PROGRAM program;
    HWND dialog = nullptr;
};

TEST_F(FieldKeys, AFirstStartShowsTheDefaultsAndOkStoresThem)
{
    Open();
    EXPECT_EQ(ui::Text(Item(NAME_FIELD)), "Ann Smith");
    EXPECT_EQ(ui::Text(Item(AGE_FIELD)), "42");
    EXPECT_EQ(ui::Text(Item(ID_FIELD)), "none");
    EXPECT_EQ(ui::CheckState(Item(NEWS_CHECK)), BST_CHECKED);
    EXPECT_EQ(ui::ListSelection(Item(SIZE_LIST)), 2);
    EXPECT_EQ(ui::Text(Item(FILE_FIELD)), "");
    // A default reads as the INI's values read, the same on every system:
    // no blanks at its end, no quotes around it.
    EXPECT_EQ(ui::Text(Item(CITY_FIELD)), "Rome");
    EXPECT_EQ(ui::Text(Item(TOWN_FIELD)), "Turin");
    PressOkAndExpectEnded();
    EXPECT_EQ(Value("NAME"), "Ann Smith");
    EXPECT_EQ(Value("CITY"), "Rome");
    EXPECT_EQ(Value("TOWN"), "Turin");
    EXPECT_EQ(Value("AGE"), "42");
    EXPECT_EQ(Value("NEWS"), "1");
    EXPECT_EQ(Value("SIZE"), "2");
    EXPECT_EQ(Value("PIN"), "");
    EXPECT_EQ(Value("ID"), "<absent>") << "a read-only field writes nothing";
}

// Stored values, the empty ones among them, win over the defaults: the
// system's number reading answers an empty value with the default, which
// must not be shown.
TEST_F(FieldKeys, StoredValuesWinOverTheDefaultsAnEmptyOneToo)
{
    WriteProfile("[DEFAULT]\r\nNAME=\r\nAGE=7\r\nID=\r\nNEWS=\r\nSIZE=\r\n");
    Open();
    EXPECT_EQ(ui::Text(Item(NAME_FIELD)), "");
    EXPECT_EQ(ui::Text(Item(AGE_FIELD)), "7");
    EXPECT_EQ(ui::Text(Item(ID_FIELD)), "");
    EXPECT_EQ(ui::CheckState(Item(NEWS_CHECK)), BST_UNCHECKED);
    EXPECT_EQ(ui::ListSelection(Item(SIZE_LIST)), 0);
    PressOkAndExpectEnded();
    EXPECT_EQ(Value("NAME"), "");
    EXPECT_EQ(Value("AGE"), "7");
    EXPECT_EQ(Value("NEWS"), "0");
    EXPECT_EQ(Value("SIZE"), "0");
}

// A stored value that reads as the line's default is still the file's own:
// left untouched, OK keeps its bytes (here the quotes a rewrite would drop).
TEST_F(FieldKeys, AStoredValueEqualToTheDefaultIsKeptAsWritten)
{
    WriteProfile("[DEFAULT]\r\nNAME=\"Ann Smith\"\r\nAGE=42\r\n");
    Open();
    EXPECT_EQ(ui::Text(Item(NAME_FIELD)), "Ann Smith");
    PressOkAndExpectEnded();
    EXPECT_EQ(ui::RawIniValue(Profile(), "NAME"), "\"Ann Smith\"");
    EXPECT_EQ(ui::RawIniValue(Profile(), "AGE"), "42");
}

// Saved beside the test's files as password.bmp, to be looked at: the
// field shows one mark per letter typed.
void SaveScreenshot(HWND window, const std::string& path)
{
    RECT frame;
    ::GetWindowRect(window, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    ::SelectObject(memory, previous);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const DWORD rowSize = ((width * 3 + 3) / 4) * 4;
    std::vector<char> pixels(rowSize * height);
    ::GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                DIB_RGB_COLORS);
    BITMAPFILEHEADER file = {0x4D42,
                             static_cast<DWORD>(sizeof file + sizeof header + pixels.size()), 0, 0,
                             sizeof file + sizeof header};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(pixels.data(), pixels.size());
    ui::WriteTextFile(path, bytes);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(FieldKeys, ThePasswordFieldHidesWhatIsTypedAndOkStoresIt)
{
    Open();
    ASSERT_EQ(ui::FocusOf(dialog), Item(NAME_FIELD));
    ASSERT_EQ(TabOn(1), Item(PIN_FIELD));
    ui::TypeKeys("secret");
    HWND pin = Item(PIN_FIELD);
    EXPECT_NE(::GetWindowLongA(pin, GWL_STYLE) & ES_PASSWORD, 0);
    EXPECT_NE(::SendMessageA(pin, EM_GETPASSWORDCHAR, 0, 0), 0) << "no mark in place of letters";
    SaveScreenshot(dialog, Path("password.bmp"));
    PressOkAndExpectEnded();
    EXPECT_EQ(Value("PIN"), "secret");
}

// Letters typed go nowhere; pasted with Ctrl+V, the change is refused as
// a whole (the field's own filter lets a paste through).
TEST_F(FieldKeys, LettersCannotBeTypedOrPastedIntoANumberField)
{
    Open();
    ASSERT_EQ(TabOn(2), Item(AGE_FIELD));
    ui::TypeKeys("1a2b3");
    EXPECT_EQ(ui::Text(Item(AGE_FIELD)), "123");
    ASSERT_TRUE(PutOnClipboard("9x9"));
    ui::PressCtrlKey(dialog, 'V');
    EXPECT_EQ(ui::Text(Item(AGE_FIELD)), "123");
    ASSERT_TRUE(PutOnClipboard("45"));
    ui::PressKey(dialog, VK_END);
    ui::PressCtrlKey(dialog, 'V');
    EXPECT_EQ(ui::Text(Item(AGE_FIELD)), "12345");
    PressOkAndExpectEnded();
    EXPECT_EQ(Value("AGE"), "12345");
}

// The stored text is written as it is quoted in the file: a rewrite would
// drop the quotes.  Typing into the field changes nothing.
TEST_F(FieldKeys, TheReadOnlyValueSurvivesOkByteForByte)
{
    WriteProfile("[DEFAULT]\r\nID=\"quoted\"\r\nNAME=Bob\r\n");
    Open();
    EXPECT_EQ(ui::Text(Item(ID_FIELD)), "quoted");
    ASSERT_EQ(TabOn(3), Item(ID_FIELD));
    ui::TypeKeys("zz");
    ui::PressKey(dialog, VK_DELETE);
    EXPECT_EQ(ui::Text(Item(ID_FIELD)), "quoted");
    PressOkAndExpectEnded();
    EXPECT_EQ(ui::RawIniValue(Profile(), "ID"), "\"quoted\"");
    EXPECT_EQ(Value("NAME"), "Bob");
}

// The button after the field, reached with Tab, opens File Open in the
// field's folder with its file's name; a name typed there is taken in that
// folder; Cancel leaves the field.
TEST_F(FieldKeys, TheFileButtonOpensFileOpenAndAChosenFileLandsInTheField)
{
    ui::WriteTextFile(Path("a.txt"), "a");
    WriteProfile("[DEFAULT]\r\nFILE=" + Path("a.txt") + "\r\n");
    Open();
    ui::Click(Item(PATHS_TAB));
    ASSERT_EQ(ui::FocusOf(dialog), Item(FILE_FIELD));
    ASSERT_EQ(TabOn(1), Item(FILE_BUTTON));
    ui::PressKey(dialog, VK_SPACE);
    HWND fileOpen = OpenedDialog();
    ASSERT_NE(fileOpen, nullptr) << "File Open did not open";
    HWND name = ui::FileOpenNameField(fileOpen);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(ui::Text(name), "a.txt");
    ui::ClearEdit(name);
    ui::TypeText(name, "b.txt");
    ui::PressKey(fileOpen, VK_RETURN);
    ASSERT_TRUE(ui::WaitForWindowGone(fileOpen));
    ui::Settle(dialog);
    EXPECT_EQ(ui::Text(Item(FILE_FIELD)), Path("b.txt"));

    ui::Click(Item(FILE_BUTTON));
    fileOpen = OpenedDialog();
    ASSERT_NE(fileOpen, nullptr);
    ui::PressKey(fileOpen, VK_ESCAPE);
    ASSERT_TRUE(ui::WaitForWindowGone(fileOpen));
    ui::Settle(dialog);
    EXPECT_EQ(ui::Text(Item(FILE_FIELD)), Path("b.txt")) << "Cancel changed the field";
    PressOk();
    EXPECT_EQ(Value("FILE"), Path("b.txt"));
}

// The folder picker opens on the field's folder, the focus in its tree of
// folders, where Left goes to the parent, and Enter chooses that.  The
// folders are where no test beside changes a folder on their way.
TEST_F(FieldKeys, TheFolderButtonOpensTheFolderPickerAndAChosenFolderLandsInTheField)
{
    const std::string pick = ui::QuietDirectory(RunningTestName()) + "\\pick";
    ASSERT_TRUE(::CreateDirectoryA(pick.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((pick + "\\inner").c_str(), nullptr));
    WriteProfile("[DEFAULT]\r\nDIR=" + pick + "\\inner\r\n");
    Open();
    ui::Click(Item(PATHS_TAB));
    ASSERT_EQ(TabOn(3), Item(DIR_BUTTON));
    ui::PressKey(dialog, VK_SPACE);
    HWND picker = OpenedDialog();
    ASSERT_NE(picker, nullptr) << "the folder picker did not open";
    ui::PressKey(picker, VK_ESCAPE);
    ASSERT_TRUE(ui::WaitForWindowGone(picker));
    ui::Settle(dialog);
    EXPECT_EQ(ui::Text(Item(DIR_FIELD)), pick + "\\inner") << "Cancel changed the field";

    ui::Click(Item(DIR_BUTTON));
    picker = OpenedDialog();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(ClassOf(ui::FocusOf(picker)), "SysTreeView32") << "the keys go to the tree";
    ui::PressKey(picker, VK_LEFT);
    ui::PressKey(picker, VK_RETURN);
    ASSERT_TRUE(ui::WaitForWindowGone(picker));
    ui::Settle(dialog);
    EXPECT_EQ(ui::Text(Item(DIR_FIELD)), pick);
    PressOk();
    EXPECT_EQ(Value("DIR"), pick);
}

// Resting on the field, then on its label, shows the line's tip for each.
// The label, which now tells the mouse, still hands its mnemonic on to the
// field.
TEST_F(FieldKeys, ATipAppearsWhenTheMouseRestsOnAFieldOrItsLabel)
{
    Open();
    ASSERT_EQ(TabOn(1), Item(PIN_FIELD));
    ui::PressAltKey(dialog, 'N');
    EXPECT_EQ(ui::FocusOf(dialog), Item(NAME_FIELD));
    for (int id : {NAME_FIELD, NAME_LABEL}) {
        SCOPED_TRACE(id);
        HWND control = Item(id);
        ui::Hover(control);
        SHOWNTIP shown;
        EXPECT_TRUE(ui::WaitUntil([&] {
            HWND tips = ShownTooltip();
            shown = tips ? CurrentTip(program.Handle(), tips) : SHOWNTIP();
            return tips && shown.tool == control;
        })) << "no tip shown";
        EXPECT_EQ(shown.text, L"Your full name");
    }
}

}  // namespace
