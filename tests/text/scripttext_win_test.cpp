// Scripts held as resources of this test program (scripttext_win.rc).
#include "tabform/text/scripttext.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "tests/text/scriptfiles.h"

namespace {

TEST(ScriptTextWinTest, ResourceDataIsUsedUnchanged)
{
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    SCRIPTTEXT crlf(module, "CRLFSCRIPT", "SCRIPT");
    // CRs stay; a backslash before CR continues nothing; before LF it does.
    EXPECT_EQ(AllLines(crlf), (LINES{"EDIT|VAR=A\r", "B\\\r", "C\r", "DE\r"}));

    // The size comes from the resource; a NUL byte within it ends the text.
    SCRIPTTEXT nul(module, "NULSCRIPT", "SCRIPT");
    EXPECT_EQ(AllLines(nul), (LINES{"TOP", "STOP"}));

    const char* missing[][2] = {{"NOSCRIPT", "SCRIPT"}, {"CRLFSCRIPT", "OTHER"}};
    for (const auto& m : missing) {
        SCRIPTTEXT script(module, m[0], m[1]);
        EXPECT_EQ(AllLines(script), LINES{}) << m[0] << " / " << m[1];
    }
}

}  // namespace
