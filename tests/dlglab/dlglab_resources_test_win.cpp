// The demonstration program's dialogs and menu as its executable holds them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ui.h"

namespace {

// One control of a dialog, used both for what ReadDialog parses and for what a test expects. The
// tests fill it by position, so reordering the fields changes the meaning of their tables.
struct CONTROL {
    std::string class_name;
    int id;
    std::string text;
    int x, y, cx, cy;
    uint32_t style;
};

// The expected menu and window_class go unused in the comparison: ExpectDialog checks the actual
// ones against empty texts.
struct DIALOG {
    uint32_t style;
    int x, y, cx, cy;
    std::string menu, window_class, caption;
    std::vector<CONTROL> controls;
};

// Reads the Win32 form of a dialog template, field by field.
class TEMPLATE_READER {
public:
    // The bytes are not copied, so they must outlive the reader. start stays at the template's
    // first byte because alignment is counted from there.
    explicit TEMPLATE_READER(const unsigned char* bytes) : at(bytes), start(bytes) {}

    uint16_t Word()
    {
        // Built low byte first from single bytes, so the address need not be even: C3 01 gives
        // 0x01C3, which is 451.
        const uint16_t value = static_cast<uint16_t>(at[0] | at[1] << 8);
        at += 2;
        return value;
    }
    uint32_t Dword()
    {
        // The low half is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated; two Word() calls in one expression could swap the
        // halves.
        const uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }
    // Coordinates are signed: 0xFFFF becomes -1, not 65535.
    int Short() { return static_cast<int16_t>(Word()); }
    // A text of 16-bit characters, or 0xFFFF and an ordinal ("#n").
    std::string NameOrOrdinal()
    {
        std::string name;
        uint16_t c = Word();
        // The words FFFF 0080 give "#128". A first word of zero gives an empty text, which is how
        // an absent menu or class reads.
        if (c == 0xFFFF)
            return "#" + std::to_string(Word());
        // The terminating zero is consumed too, leaving the reader at the next field. Characters
        // are cut to their low byte, which suffices for ASCII texts.
        for (; c != 0; c = Word())
            name += static_cast<char>(c);
        return name;
    }
    void AlignToDword()
    {
        // Counted from the template's start, not from the memory address: offset 50 moves to 52,
        // and 52 stays.
        while ((at - start) % 4 != 0)
            ++at;
    }

private:
    const unsigned char* at;
    const unsigned char* start;
};

// A predefined class given by its atom, by its name: the dialog manager
// takes either (the resource compiler writes names).
std::string ClassName(const std::string& name_or_atom)
{
    // Other atoms pass through unchanged, so a scroll bar's would show in a failed comparison as
    // "#132".
    const char* const atoms[][2] = {
        {"#128", "BUTTON"}, {"#129", "EDIT"}, {"#130", "STATIC"}, {"#131", "LISTBOX"}};
    for (const auto& atom : atoms)
        if (name_or_atom == atom[0])
            return atom[1];
    return name_or_atom;
}

// Follows the field order of DLGTEMPLATE, not of the extended form. No font entry is read after
// the caption, so a template with DS_SETFONT would have its font data taken for the first control.
DIALOG ReadDialog(const unsigned char* bytes)
{
    TEMPLATE_READER read(bytes);
    DIALOG dialog;
    dialog.style = read.Dword();
    read.Dword();  // extended style
    const int count = read.Word();
    dialog.x = read.Short();
    dialog.y = read.Short();
    dialog.cx = read.Short();
    dialog.cy = read.Short();
    dialog.menu = read.NameOrOrdinal();
    dialog.window_class = read.NameOrOrdinal();
    dialog.caption = read.NameOrOrdinal();
    for (int i = 0; i < count; ++i) {
        // The texts before a control vary in length, but its entry starts on a 32-bit boundary;
        // without this step the following fields would be read shifted.
        read.AlignToDword();
        CONTROL control;
        control.style = read.Dword();
        read.Dword();
        control.x = read.Short();
        control.y = read.Short();
        control.cx = read.Short();
        control.cy = read.Short();
        control.id = read.Word();
        control.class_name = ClassName(read.NameOrOrdinal());
        control.text = read.NameOrOrdinal();
        const int extra = read.Word();
        // The creation data is counted in bytes but skipped in words, so an odd count is rounded
        // up: 3 bytes skip two words.
        for (int b = 0; b < extra; b += 2)
            read.Word();
        dialog.controls.push_back(control);
    }
    return dialog;
}

// Maps the program anew for each test. Pointers from Resource() lead into that mapping and end
// with TearDown; ReadDialog copies its texts, so its result does not depend on it.
class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = ::LoadLibraryExA(ui::WindowsPath(DLGLAB_EXE).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE);
        // A fatal failure in SetUp keeps the test body from running, so the tests use module
        // unchecked.
        ASSERT_NE(nullptr, module);
    }
    void TearDown() override { ::FreeLibrary(module); }

    // A missing resource records a failure and gives nullptr; callers must stop before parsing it.
    const unsigned char* Resource(const char* name, LPCSTR type)
    {
        HRSRC found = ::FindResourceA(module, name, type);
        EXPECT_NE(nullptr, found) << name;
        return found ? static_cast<const unsigned char*>(
                   ::LockResource(::LoadResource(module, found)))
                     : nullptr;
    }

    HMODULE module = nullptr;
};

void ExpectDialog(const DIALOG& expected, const DIALOG& actual)
{
    EXPECT_EQ(expected.style, actual.style);
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.cx, actual.cx);
    EXPECT_EQ(expected.cy, actual.cy);
    EXPECT_EQ("", actual.menu);
    EXPECT_EQ("", actual.window_class);
    EXPECT_EQ(expected.caption, actual.caption);
    // Leaves this function on a mismatch, so the loop below cannot index past the shorter list.
    ASSERT_EQ(expected.controls.size(), actual.controls.size());
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const CONTROL& e = expected.controls[i];
        const CONTROL& a = actual.controls[i];
        EXPECT_EQ(e.class_name, a.class_name) << "control " << i;
        EXPECT_EQ(e.id, a.id) << "control " << i;
        EXPECT_EQ(e.text, a.text) << "control " << i;
        EXPECT_EQ(e.x, a.x) << "control " << i;
        EXPECT_EQ(e.y, a.y) << "control " << i;
        EXPECT_EQ(e.cx, a.cx) << "control " << i;
        EXPECT_EQ(e.cy, a.cy) << "control " << i;
        EXPECT_EQ(e.style, a.style) << "control " << i;
    }
}

const char BUTTON[] = "BUTTON", EDIT[] = "EDIT", STATIC[] = "STATIC", LISTBOX[] = "LISTBOX";

TEST_F(Resources, InputDialog)
{
    const unsigned char* bytes = Resource("INPUT_DIALOG", RT_DIALOG);
    ASSERT_NE(nullptr, bytes);
    // No DS_SETFONT: the system font, and no font entry.
    ExpectDialog({0x00C80080,
                  40,
                  60,
                  180,
                  80,
                  "",
                  "",
                  "Input Dialog",
                  {{STATIC, 201, "Enter Text:", 5, 8, 150, 10, 0x50020000},
                   {EDIT, 200, "", 5, 20, 70, 12, 0x50810080},
                   {BUTTON, 1, "&OK", 40, 50, 40, 14, 0x50010000},
                   {BUTTON, 2, "&Cancel", 100, 50, 40, 14, 0x50010000}}},
                 ReadDialog(bytes));
}

TEST_F(Resources, ListDialog)
{
    const unsigned char* bytes = Resource("LIST_DIALOG", RT_DIALOG);
    ASSERT_NE(nullptr, bytes);
    // The list box style ends in 0x41: LBS_NOTIFY (0x1) is set, which double-click notifications
    // need, and LBS_SORT (0x2) is clear, so entries keep the order in which they were added.
    ExpectDialog({0x80C80080,
                  20,
                  19,
                  220,
                  136,
                  "",
                  "",
                  "SETUP PARAMETERS",
                  {{LISTBOX, 451, "", 20, 24, 182, 75, 0x50A01041},
                   {BUTTON, 1, "&OK", 50, 112, 42, 13, 0x50010000},
                   {BUTTON, 2, "&Cancel", 130, 111, 49, 13, 0x50010000},
                   {STATIC, 452, "Select Parameters:", 21, 10, 182, 9, 0x50020000}}},
                 ReadDialog(bytes));
}

TEST_F(Resources, MenuFoundByTheNameTheProgramUses)
{
    // Resource names are matched without regard to case: the same menu is listed as DIALOGTESTMENU
    // in the enumeration test.
    HMENU menu = ::LoadMenuA(module, "DialogTestMenu");
    ASSERT_NE(nullptr, menu);
    struct ITEM {
        const char* popup;
        const char* item;
        UINT id;
    };
    const ITEM expected[] = {{"&File", "E&xit", 150}, {"&Dialog", "&Dialog", 151}};
    ASSERT_EQ(2, ::GetMenuItemCount(menu));
    // Items are addressed by position because a popup has no command id. For i = 1 this expects
    // the popup "&Dialog" holding the single item "&Dialog" with id 151.
    for (int i = 0; i < 2; ++i) {
        char text[32] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(expected[i].popup, text);
        HMENU popup = ::GetSubMenu(menu, i);
        ASSERT_NE(nullptr, popup);
        ASSERT_EQ(1, ::GetMenuItemCount(popup));
        ::GetMenuStringA(popup, 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(expected[i].item, text);
        EXPECT_EQ(expected[i].id, ::GetMenuItemID(popup, 0));
    }
    ::DestroyMenu(menu);
}

// A resource type or name as text: "#n" for a number.
std::string ResourceName(LPCSTR name_or_number)
{
    // A numeric name is a small integer stored in the pointer itself and must not be read as a
    // string: RT_DIALOG gives "#5".
    if (IS_INTRESOURCE(name_or_number))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name_or_number));
    return name_or_number;
}

// names carries the address of the caller's vector through the API's LONG_PTR. An entry reads like
// "#5/INPUT_DIALOG".
BOOL CALLBACK CollectName(HMODULE, LPCSTR type, LPSTR name, LONG_PTR names)
{
    reinterpret_cast<std::vector<std::string>*>(names)->push_back(ResourceName(type) + "/"
                                                                  + ResourceName(name));
    return TRUE;
}

// Runs a nested enumeration of the type's names into the same vector; returning TRUE goes on to
// the next type.
BOOL CALLBACK CollectType(HMODULE module, LPSTR type, LONG_PTR names)
{
    ::EnumResourceNamesA(module, type, CollectName, names);
    return TRUE;
}

// The release's version information and manifest come with every program.
TEST_F(Resources, NothingButTheMenuTheTwoDialogsTheVersionAndTheManifest)
{
    std::vector<std::string> names;
    ::EnumResourceTypesA(module, CollectType, reinterpret_cast<LONG_PTR>(&names));
    const std::string menu = ResourceName(RT_MENU), dialog = ResourceName(RT_DIALOG);
    // The whole list is compared, order included, so an added resource such as an icon fails the
    // test just as a missing one does.
    EXPECT_EQ((std::vector<std::string>{menu + "/DIALOGTESTMENU", dialog + "/INPUT_DIALOG",
                                        dialog + "/LIST_DIALOG", ResourceName(RT_VERSION) + "/#1",
                                        ResourceName(RT_MANIFEST) + "/#1"}),
              names);
}

TEST_F(Resources, ExportsByNameAndOrdinal)
{
    // The position in this table is the ordinal less one: TINPUT_DIALOG_PROC is expected at 1 and
    // WNDPROC at 5.
    const char* const names[] = {"TINPUT_DIALOG_PROC", "TDIALOG_PROC", "TDATA_LIST_DIALOG_PROC",
                                 "TLIST_DIALOG_PROC", "WNDPROC"};
    // A data-file mapping has no export lookup: load the program's image
    // itself (its entry point does not run).
    HMODULE image =
        ::LoadLibraryExA(ui::WindowsPath(DLGLAB_EXE).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(nullptr, image);
    for (int ordinal = 1; ordinal <= 5; ++ordinal) {
        FARPROC by_name = ::GetProcAddress(image, names[ordinal - 1]);
        // Needed beside the comparison below, which two failed lookups would satisfy as nullptr
        // equal to nullptr.
        EXPECT_NE(nullptr, by_name) << names[ordinal - 1];
        EXPECT_EQ(by_name, ::GetProcAddress(image, MAKEINTRESOURCEA(ordinal)))
            << names[ordinal - 1];
    }
    ::FreeLibrary(image);
}

}  // namespace
