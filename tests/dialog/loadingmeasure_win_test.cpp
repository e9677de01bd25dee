// The screen's metrics keep one pair of fonts and one screen device context
// for a whole loading; the templates they give are byte for byte those of
// measuring every text with fonts of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/screenmetrics_win.h"
#include "tests/support/memprofile.h"

namespace {

// The screen's metrics one text at a time: a loading's beginning and end
// are not passed on, so every text makes its own fonts.
class TEXTBYTEXT final : public STDMETRICS {
public:
    int16_t TextWidth(const char* text, int16_t padded) override
    {
        return screen.TextWidth(text, padded);
    }
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) override
    {
        return screen.DrawnTextWidth(text, drawn);
    }
    int16_t MaxWidth() override { return screen.MaxWidth(); }
    int16_t MaxHeight() override { return screen.MaxHeight(); }

private:
    // Held as a member, not a base class: a call that this class does not override is answered by
    // STDMETRICS and never reaches the screen's metrics.
    SCREENMETRICS screen;
};

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

struct SCRIPTCASE {
    const char* name;
    std::string text;
};

// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays valid.
const std::vector<SCRIPTCASE>& Scripts()
{
    // The last script asks for more than the ids can give. Each round takes five controls (two for
    // EDIT, one for CHECK, two for RADIO), so 60 rounds want 300, while OK, Cancel and two tabs
    // leave ids 5 to 255. That makes it the longest run of measurements with one pair of fonts.
    static const std::vector<SCRIPTCASE> scripts = {
        {"sample before its mnemonics",
         "DIALOG|VAR=TABFORM|LABEL=Client Settings|OK=&OK|CANCEL=&Cancel|\\\n"
         "    G0=General|G1=Connection|G2=Advanced\n"
         "EDIT|VAR=USERNAME|LABEL=&User name:|WIDTH=20|MAXLEN=30|NOEMPTY=1|GROUP=0\n"
         "EDIT|VAR=EMAIL|LABEL=&E-mail:|WIDTH=24|GROUP=0\n"
         "CHECK|VAR=STARTUP|LABEL=&Open at start-up|GROUP=0\n"
         "RADIO|VAR=LANGUAGE|LABEL=&Language:|R0=English|R1=Deutsch|R2=Francais|GROUP=0\n"
         "EDIT|VAR=SERVER|LABEL=&Server:|WIDTH=24|MAXLEN=64|NOEMPTY=1|GROUP=1\n"
         "EDIT|VAR=PORT|LABEL=&Port:|WIDTH=6|MAXLEN=5|GROUP=1\n"
         "RADIO|VAR=PROTOCOL|LABEL=P&rotocol:|R0=TCP\\|IP|R1=Named pipes|R2=Serial line|GROUP=1\n"
         "CHECK|VAR=SECURE|LABEL=Use &encryption|GROUP=1\n"
         "EDIT|VAR=LOGFILE|LABEL=&Log file:|WIDTH=30|GROUP=2\n"
         "RADIO|VAR=LOGLEVEL|LABEL=Log le&vel:|R0=Errors only|R1=Warnings|R2=Everything|GROUP=2\n"
         "CHECK|VAR=CACHE|LABEL=Keep a local &cache|GROUP=2\n"
         "EDIT|VAR=TIMEOUT|LABEL=&Time-out (s):|WIDTH=4|MAXLEN=3|GROUP=2\n"
         "ENDDIALOG\n"},
        {"no tabs, long and stacked labels",
         "DIALOG|VAR=TABFORM|LABEL=Plain|OK=Save|CANCEL=Close\n"
         "EDIT|VAR=A|LABEL=A:\nCHECK|VAR=B|LABEL=B\n"
         "RADIO|VAR=C|LABEL=Choose one of these:|R0=x|R1=Something longer\n"
         "EDIT|VAR=D|LABEL=A label long enough to stand above its wide field|WIDTH=70\n"
         "ENDDIALOG\n"},
        {"wide letters, mnemonics, escapes",
         "DIALOG|VAR=TABFORM|LABEL=T|OK=&Save|G0=&Personal details|G1=WWW|G2=Mixed && odd\n"
         "EDIT|VAR=A|LABEL=&First and last name:|WIDTH=10|GROUP=0\n"
         "CHECK|VAR=C|LABEL=Remember these details on this computer|GROUP=0\n"
         "RADIO|VAR=E|LABEL=Kind:|R0=Personal use only|R1=WWWWWWWW|GROUP=1\n"
         "EDIT|VAR=H|LABEL=Price (&& tax):|WIDTH=0|GROUP=2\n"
         "ENDDIALOG\n"},
        {"empty dialog", "DIALOG|VAR=TABFORM\nENDDIALOG\n"},
        {"250 controls", "DIALOG|VAR=TABFORM|LABEL=Many|G0=One|G1=Two\n"
                             + Repeat("EDIT|VAR=E|LABEL=Name of the thing:|WIDTH=12|GROUP=0\n"
                                      "CHECK|VAR=C|LABEL=Keep it|GROUP=1\n"
                                      "RADIO|VAR=R|LABEL=Kind:|R0=Small|R1=Medium sized|GROUP=1\n",
                                      60)
                             + "ENDDIALOG\n"},
    };
    return scripts;
}

// The bytes are copied out because the dialog, which owns the template, is destroyed on return.
// The metrics come from the caller, so one object can serve several loadings.
std::vector<unsigned char> TemplateOf(const std::string& path, DLGMETRICS& metrics)
{
    MEMPROFILE profile;
    MODALDLG dialog(&profile, nullptr, ::GetModuleHandleA(nullptr), path.c_str(), "TABFORM",
                    nullptr, &metrics);
    // An ASSERT cannot be used in a function that returns a value, so a failed loading is reported
    // here and the comparison in the test still runs.
    EXPECT_EQ(int(MODALDLG::LOADED), dialog.Status());
    const BLOCKBUF& bytes = dialog.Template();
    return std::vector<unsigned char>(bytes.Data(), bytes.Data() + bytes.Length());
}

TEST(LoadingMeasurement, GivesTheTemplatesOfMeasuringEachTextAlone)
{
    // Both objects live through all the scripts, so anything a loading wrongly left behind in the
    // kept metrics would show in the template of the next script.
    SCREENMETRICS kept;
    TEXTBYTEXT alone;
    for (const SCRIPTCASE& script : Scripts()) {
        const std::string path = "loading.dlg";
        // The stream is a temporary, closed at the end of this statement, so the whole script is
        // on disk before either loading opens it.
        std::ofstream(path, std::ios::binary) << script.text;
        const std::vector<unsigned char> withKept = TemplateOf(path, kept);
        // Two loadings that both gave nothing would compare equal, so the template must first be
        // shown to have content.
        EXPECT_GT(withKept.size(), 32u) << script.name;
        EXPECT_EQ(withKept, TemplateOf(path, alone)) << script.name;
        // Both loadings read the same file, so it can go only after the second one.
        std::remove(path.c_str());
    }
}

}  // namespace
