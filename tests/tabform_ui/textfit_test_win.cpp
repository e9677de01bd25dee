// Every text of a running TABFORM dialog fits its control: labels, check
// boxes, tab titles and the choices of drop-down lists, on every page, in
// whatever font the platform serves for the dialog's "MS Sans Serif".
// CTest runs this test under several font setups; TABFORM_FIT_FACE, when
// set, names the face that the setup serves, and the test first checks
// that the setup is in effect.
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Long and short texts, labels beside and above their fields, a long tab
// title, wide letters, mnemonics and an escaped "&", choices full of "&"
// (a list shows each), TABs in labels and check boxes, buttons that
// choose a path beside their fields, with the label beside and above.
const char SCRIPT[] =
    "DIALOG|VAR=TABFORM|LABEL=Test Form|OK=&Save|CANCEL=Close|"
    "G0=&Personal details|G1=WWW|G2=Mixed && odd\n"
    "EDIT|VAR=A|LABEL=&First and last name:|WIDTH=10|GROUP=0\n"
    "EDIT|VAR=B|LABEL=A label that is long enough to stand above its field:|WIDTH=60|GROUP=0\n"
    "CHECK|VAR=C|LABEL=Remember these details on this computer|GROUP=0\n"
    "CHECK|VAR=D|LABEL=&Wide WWW MMM|GROUP=0\n"
    "RADIO|VAR=E|LABEL=Kind of account:|R0=Personal use only|R1=WWWWWWWW|R2=Shared by a "
    "team|GROUP=1\n"
    "EDIT|VAR=F|LABEL=Tel.:|WIDTH=12|GROUP=1\n"
    "CHECK|VAR=G|LABEL=i|GROUP=1\n"
    "EDIT|VAR=H|LABEL=Price (&& tax) in pounds:|GROUP=2\n"
    "RADIO|VAR=I|LABEL=Every few minutes, hours or days:|R0=1 min|R1=Every hour on the "
    "hour|GROUP=2\n"
    "CHECK|VAR=J|LABEL=Send a copy to my e-mail address as well|GROUP=2\n"
    "RADIO|VAR=K|LABEL=Department:|R0=Sales & Service & Parts & Co|R1=W&W|GROUP=2\n"
    "RADIO|VAR=O|LABEL=Marks:|R0=&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&|GROUP=2\n"
    "EDIT|VAR=L|LABEL=Name:\tfirst\tand last|WIDTH=6|GROUP=1\n"
    "CHECK|VAR=M|LABEL=\tIndented\tcheck box|GROUP=1\n"
    "EDIT|VAR=N|LABEL=W\tW\tWWWWWWWWW\tWWW|WIDTH=6|GROUP=1\n"
    "EDIT|VAR=P|LABEL=&Log file:|WIDTH=20|BROWSE=FILE|TIP=Where the log goes|GROUP=0\n"
    "EDIT|VAR=Q|LABEL=A folder whose label is long enough to stand above it:|WIDTH=60|"
    "BROWSE=DIR|GROUP=2\n"
    "ENDDIALOG\n";

// The fonts of the dialog, made as the dialog manager makes them from the
// template's "MS Sans Serif" at 8 points: its own font (edit fields and
// lists keep it) and TABFORM's normal-weight copy for labels and buttons.
// The same face mapping serves this process as the program under test.
struct FONTS {
    HFONT dialog = nullptr;
    HFONT control = nullptr;
    FONTS()
    {
        HDC screen = ::GetDC(nullptr);
        const int height = -::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, screen);
        dialog = Make(height, FW_DONTCARE);
        control = Make(height, FW_NORMAL);
    }
    ~FONTS()
    {
        ::DeleteObject(dialog);
        ::DeleteObject(control);
    }
    static HFONT Make(int height, int weight)
    {
        return ::CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             PROOF_QUALITY, FF_DONTCARE, "MS Sans Serif");
    }
};

// Texts are read from the controls and measured in UTF-8 and wide
// characters, so that a letter beyond the ANSI code page counts as drawn.

// What a one-line text takes on the screen in `font` as a control draws it
// with DrawText and the flags `drawing` beside one line: "&" taken as the
// mnemonic mark unless DT_NOPREFIX, a TAB expanded with DT_EXPANDTABS.
int TextPixels(HFONT font, const std::string& text, UINT drawing = 0)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, font);
    RECT bounds = {0, 0, 0, 0};
    ::DrawTextW(screen, ui::FromUtf8(text).c_str(), -1, &bounds,
                DT_CALCRECT | DT_SINGLELINE | drawing);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return bounds.right - bounds.left;
}

// What an entry of a list takes: the list writes it out character by
// character, "&" and all.
int EntryPixels(HFONT font, const std::string& text)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, font);
    SIZE extent = {0, 0};
    const std::wstring wide = ui::FromUtf8(text);
    ::GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &extent);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return extent.cx;
}

// What identifies the font that `font` maps to: its height, its average
// and widest characters and the width of a pangram.
std::string Signature(HFONT font)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(screen, &metrics);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return std::to_string(metrics.tmHeight) + "/" + std::to_string(metrics.tmAveCharWidth) + "/"
           + std::to_string(metrics.tmMaxCharWidth) + "/"
           + std::to_string(TextPixels(font, "The quick brown fox jumps over the lazy dog"));
}

std::string ClassOf(HWND window)
{
    char name[32] = "";
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

int ClientWidth(HWND window)
{
    RECT client;
    ::GetClientRect(window, &client);
    return client.right - client.left;
}

// Whether `button` stands on the row of `field`, right of it, and inside
// the dialog's client area.
bool InRowAfter(HWND field, HWND button)
{
    HWND dialog = ::GetParent(button);
    RECT f, b, client;
    ::GetWindowRect(field, &f);
    ::GetWindowRect(button, &b);
    ::GetClientRect(dialog, &client);
    ::MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return b.left >= f.right && b.top == f.top && b.right <= client.right
           && b.bottom <= client.bottom;
}

// One text in one control: what it takes and the room the control gives it.
struct SHORTFALL {
    std::string what;
    int needs;
    int room;
};

class TabformTextFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory = ui::ScratchDirectory(std::string("fit-") + test->name());
        exe = directory + "\\tabform.exe";
        ASSERT_TRUE(ui::CopyOneFile(ui::WindowsPath(TABFORM_EXE), exe));
    }

    void Open(const char* title)
    {
        program = ui::StartProgram(exe, directory);
        ASSERT_TRUE(program.Started());
        dialog = ui::WaitForWindow(program.Id(), "#32770", title);
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
    }

    // Every text shown now that its control cannot show whole.  The room
    // follows how the controls draw: a label wraps its text into its width
    // and expands its TABs; a check box puts its box (13 pixels at 96 dpi)
    // and a gap of half a "0" left of its text, which it draws on one line
    // without expanding TABs; a tab centres its title inside a 2-pixel
    // outline on each side, with a highlight copy 1 pixel to the right; a
    // drop-down list shows its choice from 4 pixels in to 3 pixels left of
    // its button, with no mnemonic marks; a push button centres its text
    // inside a 2-pixel edge and its focus rectangle, a pixel in and a pixel
    // clear on each side.  A button beside a field stands right of it on
    // its row, inside the dialog.
    std::vector<SHORTFALL> ShortfallsShown(const FONTS& fonts)
    {
        std::vector<SHORTFALL> found;
        for (HWND control = ::GetWindow(dialog, GW_CHILD); control;
             control = ::GetWindow(control, GW_HWNDNEXT)) {
            if (!ui::IsShown(control))
                continue;
            const std::string kind = ClassOf(control);
            const LONG style = ::GetWindowLongA(control, GWL_STYLE);
            const int width = ClientWidth(control);
            const std::string text = ui::TextUtf8(control);
            auto check = [&](const std::string& shown, int needs) {
                if (needs > width)
                    found.push_back({kind + " \"" + shown + "\"", needs, width});
            };
            if (kind == "Static" && !text.empty()) {
                check(text, TextPixels(fonts.control, text, DT_EXPANDTABS));
            } else if (kind == "Button" && (style & 0x0F) == BS_AUTOCHECKBOX) {
                const int box = ::MulDiv(12, DpiY(), 96) + 1;
                check(text,
                      TextPixels(fonts.control, text) + box + TextPixels(fonts.control, "0") / 2);
            } else if (kind == "Button" && (style & 0x0F) == BS_OWNERDRAW && !text.empty()) {
                check(text, TextPixels(fonts.control, text) + 2 + 2 + 1);
            } else if (kind == "Button" && (style & 0x0F) == BS_PUSHBUTTON) {
                check(text, TextPixels(fonts.control, text) + 2 * (2 + 1 + 1));
                HWND field = ::GetWindow(control, GW_HWNDPREV);
                if (ClassOf(field) == "Edit" && !InRowAfter(field, control))
                    found.push_back({kind + " \"" + text + "\" is not beside its field", 0, 0});
            } else if (kind == "ComboBox") {
                for (int i = 0; i < ui::ListCount(control); ++i) {
                    const std::string entry = ui::ListEntryUtf8(control, i);
                    check(entry, EntryPixels(fonts.dialog, entry) + 4 + 3
                                     + ::GetSystemMetrics(SM_CXVSCROLL) + 2);
                }
            }
        }
        return found;
    }

    // Goes through the pages by their tabs (ids 3 ...) and collects what
    // does not fit on each.
    void ExpectEveryTextFits(int tabs)
    {
        FONTS fonts;
        for (int page = 0; page < tabs; ++page) {
            ui::Click(ui::Control(dialog, 3 + page));
            for (const SHORTFALL& s : ShortfallsShown(fonts))
                ADD_FAILURE() << "page " << page << ": " << s.what
                              << (s.needs || s.room ? " needs " + std::to_string(s.needs)
                                                          + " pixels, has " + std::to_string(s.room)
                                                    : std::string());
        }
        ui::PressKey(dialog, VK_ESCAPE);
        DWORD code = 99;
        EXPECT_TRUE(program.WaitForExit(10000, &code));
    }

    static int DpiY()
    {
        HDC screen = ::GetDC(nullptr);
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return dpi;
    }

    std::string directory, exe;
    ui::PROGRAM program;
    HWND dialog = nullptr;
};

// The setup that CTest asked for is the one this Wine gives: "MS Sans
// Serif" is served by the font of that face (the face name the platform
// reports stays the one asked for).
TEST_F(TabformTextFit, TheFontSetupIsInEffect)
{
    const char* face = std::getenv("TABFORM_FIT_FACE");
    if (!face)
        GTEST_SKIP() << "no font setup named";
    FONTS fonts;
    HFONT served = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                 0, PROOF_QUALITY, FF_DONTCARE, face);
    HFONT other = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                PROOF_QUALITY, FF_DONTCARE, "Liberation Mono");
    HFONT measured = FONTS::Make(-11, FW_NORMAL);
    EXPECT_EQ(Signature(measured), Signature(served));
    EXPECT_NE(Signature(measured), Signature(other)) << "the signature tells fonts apart";
    ::DeleteObject(served);
    ::DeleteObject(other);
    ::DeleteObject(measured);
}

TEST_F(TabformTextFit, OnTheSampleEveryTextFits)
{
    ASSERT_TRUE(ui::CopyOneFile(ui::WindowsPath(TABFORM_SAMPLE), directory + "\\TABFORM.DLG"));
    ui::WriteTextFile(directory + "\\TABFORM.INI",
                      "[DEFAULT]\r\nUSERNAME=ann\r\nSERVER=example.com\r\n");
    Open("Client Settings");
    ExpectEveryTextFits(3);
}

TEST_F(TabformTextFit, OnLongAndWideTextsEveryTextFits)
{
    ui::WriteTextFile(directory + "\\TABFORM.DLG", SCRIPT);
    Open("Test Form");
    ExpectEveryTextFits(3);
}

// A UTF-8 script's Cyrillic and Greek letters, which code page 1252 lacks,
// are measured as drawn: the wide letters Ж and Щ, a tab title, a check
// box, choices and buttons of them.
TEST_F(TabformTextFit, OnLettersBeyondTheCodePageEveryTextFits)
{
    ui::WriteTextFile(
        directory + "\\TABFORM.DLG",
        "DIALOG|VAR=TABFORM|LABEL=Letters|OK=\xD0\x93\xD0\xBE\xD1\x82\xD0\xBE\xD0\xB2\xD0\xBE|"
        "CANCEL=\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0|"
        "G0=&\xD0\x96\xD0\x96\xD0\xA9\xD0\xA9 \xD0\xBB\xD0\xB8\xD1\x87\xD0\xBD\xD0\xBE\xD0\xB5|"
        "G1=\xCE\xA9\xCE\xA9\xCE\xA9\n"
        "EDIT|VAR=A|LABEL=&\xD0\x98\xD0\xBC\xD1\x8F \xD0\xB8 "
        "\xD1\x84\xD0\xB0\xD0\xBC\xD0\xB8\xD0\xBB\xD0\xB8\xD1\x8F:|"
        "WIDTH=10|GROUP=0\n"
        "CHECK|VAR=B|LABEL=\xD0\x96\xD0\x96\xD0\x96\xD0\xA9\xD0\xA9\xD0\xA9 "
        "\xD0\xBF\xD0\xBE\xD0\xB4\xD0\xBF\xD0\xB8\xD1\x81\xD0\xBA\xD0\xB0|GROUP=0\n"
        "RADIO|VAR=C|LABEL=\xCE\x95\xCE\xAF\xCE\xB4\xCE\xBF\xCF\x82:|"
        "R0=\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96|"
        "R1=\xCE\xA8\xCE\xA8 & \xCE\xA9\xCE\xA9|GROUP=1\n"
        "ENDDIALOG\n");
    Open("Letters");
    EXPECT_EQ(ui::TextUtf8(ui::Control(dialog, 3)),
              "&\xD0\x96\xD0\x96\xD0\xA9\xD0\xA9 \xD0\xBB\xD0\xB8\xD1\x87\xD0\xBD\xD0\xBE\xD0\xB5")
        << "the letters are shown";
    ExpectEveryTextFits(2);
}

// The columns of `control` in which something other than its background
// (the colour of its top left pixel) is drawn: from the first to the last.
int InkWidth(HWND control)
{
    RECT client;
    ::GetClientRect(control, &client);
    const COLORREF background = ui::Pixel(control, 0, 0);
    int first = -1, last = -1;
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y)
            if (ui::Pixel(control, x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// Letters that the dialog's "MS Sans Serif" lacks are drawn in the letters
// font, "MS Shell Dlg", not as the bitmap font's empty boxes: the ink of a
// label, and of an edit field's value (a DEFAULT, set as a stored value
// is), is as wide as the text in that font.
TEST_F(TabformTextFit, LettersBeyondTheCodePageAreDrawnInAFontThatHoldsThem)
{
    const std::string letters =
        "\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96";  // ЖЖЖЖЖЖЖЖ
    FONTS fonts;
    const int height = -::MulDiv(8, DpiY(), 72);
    HFONT lettersFont =
        ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                      PROOF_QUALITY, FF_DONTCARE, "MS Shell Dlg");
    const int inLetters = TextPixels(lettersFont, letters);
    const int inDialogFont = TextPixels(fonts.control, letters);
    ::DeleteObject(lettersFont);
    if (std::abs(inLetters - inDialogFont) <= 4)
        GTEST_SKIP() << "the dialog's font draws these letters about as wide itself";
    // Without tabs the items start at id 3: the label 3, the field 4 (with
    // the focus and its caret), B's label 5 and field 6.  First a label of
    // the script, then a value of a UTF-16 INI in a script without such
    // letters, which the edit field draws in a font of its own choice.
    const char HEAD[] = "DIALOG|VAR=TABFORM|LABEL=Letters|OK=OK|CANCEL=Cancel\nEDIT|VAR=A|LABEL=";
    const char TAIL[] = "|WIDTH=4\nEDIT|VAR=B|LABEL=b|WIDTH=20\nENDDIALOG\n";
    ui::WriteTextFile(directory + "\\TABFORM.DLG", HEAD + letters + TAIL);
    Open("Letters");
    EXPECT_NEAR(InkWidth(ui::Control(dialog, 3)), inLetters, 3)
        << "in the dialog's own font it would be " << inDialogFont;
    ui::PressKey(dialog, VK_ESCAPE);
    EXPECT_TRUE(program.WaitForExit(10000));

    ui::WriteTextFile(directory + "\\TABFORM.DLG", HEAD + std::string("a") + TAIL);
    const std::wstring ini = L"\xFEFF[DEFAULT]\r\nB=" + ui::FromUtf8(letters) + L"\r\n";
    ui::WriteTextFile(directory + "\\TABFORM.INI",
                      std::string(reinterpret_cast<const char*>(ini.data()), ini.size() * 2));
    Open("Letters");
    EXPECT_NEAR(InkWidth(ui::Control(dialog, 6)), inLetters, 3)
        << "in the dialog's own font it would be " << inDialogFont;
    ui::PressKey(dialog, VK_ESCAPE);
    EXPECT_TRUE(program.WaitForExit(10000));
}

}  // namespace
