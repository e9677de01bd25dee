// The dialog box run for real from a 16-bit template in a global block.
#include "tabform/layout/dlgtemplate.h"
#include "tests/support/records.h"
#include "tests/template/fields.h"
#include "win16/dialogbox16_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control as written into a template and looked up again once the
// dialog runs.
struct CONTROLDEF {
    int id;
    int x, y, cx, cy;
    LONG style;
    const char* className;  // as GetClassName reports it
    const char* text;
};

const std::vector<CONTROLDEF> CONTROLS = {
    {IDOK, 8, 60, 50, 14, 0x50010001, "Button", "OK"},    // BS_DEFPUSHBUTTON
    {100, 10, 20, 100, 12, 0x50810080, "Edit", "abc"},    // border, ES_AUTOHSCROLL
    {101, 10, 4, 60, 8, 0x50000002, "Static", "Named:"},  // SS_RIGHT, class by name
};
const size_t CONTROL_COUNT = CONTROLS.size();

struct CONTROLSEEN {
    bool found = false;
    std::string className, text;
    LONG style = 0;
    RECT rectangle = {};  // in the dialog's client coordinates
    RECT written = {};    // the template's dialog units mapped to pixels
};

struct DIALOGSEEN {
    explicit DIALOGSEEN(const std::vector<CONTROLDEF>& expected) : expected(expected) {}

    const std::vector<CONTROLDEF>& expected;
    bool initialised = false;
    intptr_t lParam = 0;
    std::string caption, faceName;
    std::vector<CONTROLSEEN> controls;
};

DIALOGSEEN* seen;

std::string WindowText(HWND window)
{
    char text[64] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// Where the dialog manager puts a control written at dialog units (x, y)
// with size (cx, cy): it converts the origin and the size each on its own,
// each rounded, so the right edge is x' + cx', not the mapped x + cx.
RECT PlacedRect(HWND dialog, const CONTROLDEF& def)
{
    RECT units = {def.x, def.y, def.cx, def.cy};
    ::MapDialogRect(dialog, &units);
    return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

CONTROLSEEN Look(HWND dialog, const CONTROLDEF& def)
{
    CONTROLSEEN control;
    HWND window = ::GetDlgItem(dialog, def.id);
    if (!window)
        return control;
    char className[64] = "";
    ::GetClassNameA(window, className, sizeof className);
    control.found = true;
    control.className = className;
    control.text = WindowText(window);
    // The edit control trades WS_BORDER for WS_EX_CLIENTEDGE when created.
    const bool clientEdge = ::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE;
    control.style = ::GetWindowLongA(window, GWL_STYLE) | (clientEdge ? WS_BORDER : 0);
    ::GetWindowRect(window, &control.rectangle);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&control.rectangle), 2);
    control.written = PlacedRect(dialog, def);
    return control;
}

INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        seen->initialised = true;
        seen->lParam = lParam;
        seen->caption = WindowText(dialog);
        LOGFONTA font = {};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font,
                     &font);
        seen->faceName = font.lfFaceName;
        for (const CONTROLDEF& def : seen->expected)
            seen->controls.push_back(Look(dialog, def));
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    case WM_COMMAND:
        // Controls notify as well; only the posted OK ends the dialog, with a
        // result other than the command's id to show it came from here.
        if (LOWORD(wParam) != IDOK)
            return FALSE;
        ::EndDialog(dialog, 40 + IDOK);
        return TRUE;
    }
    return FALSE;
}

// WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT with the
// controls of CONTROLS: OK and the edit field by class code, the last one
// by the class name given.
std::vector<unsigned char> Template16(const char* lastClass)
{
    FIELDS t;
    t.Long(0x80C800C0)        // style
        .Byte(CONTROL_COUNT)  // controls
        .Word(0)
        .Word(0)
        .Word(160)
        .Word(80)         // x, y, cx, cy
        .Text("")         // no menu
        .Text("")         // standard class
        .Text("Sixteen")  // caption
        .Word(8)
        .Text("MS Sans Serif");  // font
    const unsigned char classCodes[] = {0x80, 0x81};
    for (size_t i = 0; i < CONTROL_COUNT; ++i) {
        const CONTROLDEF& c = CONTROLS[i];
        t.Word(c.x).Word(c.y).Word(c.cx).Word(c.cy).Word(c.id).Long(c.style);
        if (i < 2)
            t.Byte(classCodes[i]);
        else
            t.Text(lastClass);
        t.Text(c.text).Byte(0);  // text, no creation data
    }
    return t.bytes;
}

intptr_t RunDialog16(const std::vector<unsigned char>& template16, DIALOGSEEN& observed)
{
    seen = &observed;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, template16.size());
    std::copy(template16.begin(), template16.end(),
              static_cast<unsigned char*>(::GlobalLock(block)));
    ::GlobalUnlock(block);
    const intptr_t result = win16::DialogBoxIndirectParam16(::GetModuleHandleA(nullptr), block,
                                                            nullptr, RecordingProc, 0x5A5A);
    ::GlobalFree(block);
    return result;
}

// "(left, top)-(right, bottom)": rectangles compared and printed as text.
std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-("
           + std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Each control of the dialog with its class, text and style as written,
// and, when placed, where it was written.
void ExpectControls(const DIALOGSEEN& observed, bool placed)
{
    ASSERT_EQ(observed.controls.size(), observed.expected.size());
    for (size_t i = 0; i < observed.expected.size(); ++i) {
        const CONTROLDEF& def = observed.expected[i];
        const CONTROLSEEN& control = observed.controls[i];
        SCOPED_TRACE(def.id);
        ASSERT_TRUE(control.found);
        EXPECT_EQ(control.className, def.className);
        EXPECT_EQ(control.text, def.text);
        EXPECT_EQ(control.style, def.style);
        if (placed) {
            EXPECT_EQ(Text(control.rectangle), Text(control.written));
        }
    }
}

TEST(DialogBoxIndirectParam16, RunsTheDialogWithItsControlsAsWritten)
{
    DIALOGSEEN observed(CONTROLS);
    EXPECT_EQ(RunDialog16(Template16("Static"), observed), 40 + IDOK);
    ASSERT_TRUE(observed.initialised);
    EXPECT_EQ(observed.lParam, 0x5A5A);
    EXPECT_EQ(observed.caption, "Sixteen");
    EXPECT_EQ(observed.faceName, "MS Sans Serif");
    ExpectControls(observed, true);
}

// A template as TABFORM writes it, with one control of each kind.
TEST(DialogBoxIndirectParam16, RunsATemplateOfTheProgramsOwnFormat)
{
    struct KIND {
        DLGRECORD record;
        const char* className;
    };
    DLGRECORD filler = TAB_CONTROL;
    filler.style = FILLER_STYLE_BITS;
    const KIND kinds[] = {
        {LABEL_CONTROL, "Static"},    {EDIT_CONTROL, "Edit"}, {CHECK_CONTROL, "Button"},
        {CHOICE_CONTROL, "ComboBox"}, {OK_CONTROL, "Button"}, {CANCEL_CONTROL, "Button"},
        {TAB_CONTROL, "Button"},      {filler, "Button"},
    };
    BLOCKBUF buffer;
    ASSERT_EQ(AppendHeader(buffer), 1);
    std::vector<CONTROLDEF> written;
    int16_t y = 0;
    for (const KIND& kind : kinds) {
        DLGRECORD record = kind.record;
        record.id = record.id ? record.id : static_cast<int16_t>(10 + written.size());
        record.x = 4;
        record.y = y += 16;
        record.cx = 60;
        record.cy = 14;
        ASSERT_EQ(AppendRecord(buffer, record), 1);
        written.push_back({record.id, record.x, record.y, record.cx, record.cy,
                           static_cast<LONG>(record.style), kind.className, ""});
    }
    SetHeaderCount(buffer, static_cast<uint8_t>(written.size()));
    SetHeaderSize(buffer, 100, y + 20);

    DIALOGSEEN observed(written);
    EXPECT_EQ(
        RunDialog16(std::vector<unsigned char>(buffer.Data(), buffer.Data() + buffer.Length()),
                    observed),
        40 + IDOK);
    ASSERT_TRUE(observed.initialised);
    EXPECT_EQ(observed.caption, "");
    EXPECT_EQ(observed.faceName, "MS Sans Serif");
    // A drop-down list is as high as its closed field, not as written.
    ExpectControls(observed, false);
}

TEST(DialogBoxIndirectParam16, RefusesWhatItCannotRun)
{
    std::vector<unsigned char> truncated = Template16("Static");
    truncated.resize(truncated.size() - 12);
    std::vector<unsigned char> overcounted = Template16("Static");
    overcounted[4] = CONTROL_COUNT + 1;
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"truncated", truncated},
        {"more controls counted than stored", overcounted},
        {"control of an unknown class", Template16("NoSuchClass16")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DIALOGSEEN observed(CONTROLS);
        EXPECT_EQ(RunDialog16(c.bytes, observed), -1);
        EXPECT_FALSE(observed.initialised);
    }
    EXPECT_EQ(win16::DialogBoxIndirectParam16(::GetModuleHandleA(nullptr), nullptr, nullptr,
                                              RecordingProc, 0),
              -1);
}

}  // namespace
