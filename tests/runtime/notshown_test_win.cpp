// The message that tells why no dialog is shown, for the results that the
// real program cannot be brought to on purpose: no memory, no dialog
// window, and no path of its own.
#include "tabform/main/notshown_win.h"
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The text of the message box that TellNotShown shows, which it answers
// with Enter.
std::string MessageOf(const char* scriptPath, int16_t result, const char* givenAs = nullptr)
{
    std::string text;
    std::thread answer([&text] {
        HWND box = ui::WaitForWindow(::GetCurrentProcessId(), "#32770", "TABFORM");
        if (!box)
            return;
        ui::Settle(box);
        text = ui::TextUtf8(::GetDlgItem(box, 0xFFFF));
        ui::PressKey(box, VK_RETURN);
    });
    TellNotShown(scriptPath, givenAs, "TABFORM", result);
    answer.join();
    return text;
}

TEST(NotShown, NamesTheCauseOfEachResult)
{
    struct CASE {
        const char* path;
        int16_t result;
        const char* cause;
    };
    const char* path = "C:\\\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD1\x8B\\TABFORM.DLG";  // Формы
    const CASE cases[] = {
        {path, 2, "There is not enough memory to load the dialog."},
        {path, 5, "The system could not create the dialog window."},
        {path, 3, "The dialog could not be run (code 3)."},
        {nullptr, 4, "The system did not give the program's own path"},
    };
    for (const CASE& c : cases) {
        const std::string text = MessageOf(c.path, c.result);
        ASSERT_FALSE(text.empty()) << "no message box for " << c.result;
        EXPECT_EQ(text.rfind("TABFORM cannot show its dialog.\n\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        if (c.path) {
            EXPECT_NE(text.find(std::string("Script: ") + c.path + "\n"), std::string::npos)
                << text;
            EXPECT_NE(text.find("tabcheck.exe"), std::string::npos) << text;
        }
    }
}

// A script named on the command line: named as given, its whole path
// beside it, and the checker's command for it as given, quoted for its
// blank.
TEST(NotShown, NamesANamedScriptAsGiven)
{
    const std::string text = MessageOf("C:\\Work\\My Forms\\order.dlg", 5, "My Forms\\order.dlg");
    EXPECT_NE(text.find("Script: My Forms\\order.dlg\n(C:\\Work\\My Forms\\order.dlg)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("tabcheck \"My Forms\\order.dlg\""), std::string::npos) << text;
    // By the whole path alone, the path once.
    const std::string whole = MessageOf("C:\\order.dlg", 5, "C:\\order.dlg");
    EXPECT_NE(whole.find("Script: C:\\order.dlg\n\n"), std::string::npos) << whole;
}

}  // namespace
