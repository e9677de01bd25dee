// TABFORM on script files as users have them: the sample saved by an
// editor in each encoding it offers, and every script that gives no
// dialog, which TABFORM then tells in a message box and its exit code.
#include "tests/hostile/tabformrun.h"
#include "tests/support/casename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hostile::TABFORMDIR;

// The message box of a program that shows no dialog: its text, after which
// it is closed with Enter; the program's exit code.
struct MESSAGE {
    bool boxShown = false;
    std::string text;
    bool exited = false;
    DWORD exitCode = 0;
};

MESSAGE RunToMessage(const TABFORMDIR& dir)
{
    MESSAGE message;
    ui::PROGRAM program = dir.Start();
    if (!program.Started())
        return message;
    if (HWND box = hostile::WaitForMessageBox(program, nullptr, 20000)) {
        // The message box is captioned with the program's name.
        message.boxShown = ui::Text(box) == "TABFORM";
        message.text = hostile::MessageText(box);
        ui::PressKey(box, VK_RETURN);
    }
    message.exited = program.WaitForExit(20000, &message.exitCode);
    return message;
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// ------------------------------------------------ scripts that give no dialog

struct UNSHOWNCASE {
    const char* what;
    // Puts the script (or what stands in its place) into `dir`.
    bool (*make)(const TABFORMDIR& dir);
    std::vector<std::string> said;  // parts of the message, in UTF-8
    bool nearMiss;                  // the message quotes a line that comes close
};

bool NoScript(const TABFORMDIR&)
{
    return true;
}
bool WrongCase(const TABFORMDIR& dir)
{
    return ui::WriteTextFile(dir.Script(), "; mine\r\nDIALOG|VAR=Tabform|LABEL=Mine\r\n"
                                           "EDIT|VAR=A|LABEL=a\r\nENDDIALOG\r\n");
}
bool BlankAfterKeyword(const TABFORMDIR& dir)
{
    return ui::WriteTextFile(dir.Script(), "DIALOG |VAR=TABFORM|LABEL=Mine\nENDDIALOG\n");
}
bool OtherDialogOnly(const TABFORMDIR& dir)
{
    return ui::WriteTextFile(dir.Script(), "DIALOG|VAR=OTHER|LABEL=Other\nENDDIALOG\n");
}
bool PastTheLimit(const TABFORMDIR& dir)
{
    const std::string head = "DIALOG|VAR=TABFORM|LABEL=Big\nENDDIALOG\n";
    return ui::WriteTextFile(dir.Script(), head + std::string(32767 - head.size(), ';'));
}
bool FolderInItsPlace(const TABFORMDIR& dir)
{
    return ::CreateDirectoryA(dir.Script().c_str(), nullptr) != 0;
}

const std::string NO_DEFINITION = "The script has no line DIALOG|VAR=TABFORM";

std::vector<UNSHOWNCASE> UnshownCases()
{
    return {
        {"missing", NoScript, {"The script file was not found."}, false},
        {"wrong_case", WrongCase, {NO_DEFINITION, "\n    DIALOG|VAR=Tabform|LABEL=Mine\n"}, true},
        {"blank_after_keyword",
         BlankAfterKeyword,
         {NO_DEFINITION, "\n    DIALOG |VAR=TABFORM|LABEL=Mine\n"},
         true},
        {"other_dialog_only", OtherDialogOnly, {NO_DEFINITION}, false},
        {"past_the_limit", PastTheLimit, {"too large", "32,767 bytes"}, false},
        {"folder_in_its_place",
         FolderInItsPlace,
         {"The script's path names a folder, not a file."},
         false},
    };
}

class UnshownScript : public ::testing::TestWithParam<UNSHOWNCASE> {};

// One message box names the script's full path, the cause and the
// checker; the exit code is RunDialog's 4, and nothing is written.
TEST_P(UnshownScript, IsToldInAMessageBoxAndByTheExitCode)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(GetParam().make(dir));
    const MESSAGE message = RunToMessage(dir);
    ASSERT_TRUE(message.boxShown) << "no message box";
    EXPECT_TRUE(Holds(message.text, "Script: " + dir.Script() + "\n")) << message.text;
    for (const std::string& part : GetParam().said)
        EXPECT_TRUE(Holds(message.text, part)) << part << " not in:\n" << message.text;
    EXPECT_EQ(Holds(message.text, "This line comes close:"), GetParam().nearMiss) << message.text;
    EXPECT_TRUE(Holds(message.text, "tabcheck.exe")) << message.text;
    ASSERT_TRUE(message.exited) << "tabform did not end";
    EXPECT_EQ(message.exitCode, 4u);
    EXPECT_FALSE(ui::FileExists(dir.Ini()));
}

INSTANTIATE_TEST_SUITE_P(Hostile, UnshownScript, ::testing::ValuesIn(UnshownCases()),
                         CaseName<UNSHOWNCASE>);

// A script that another program holds open without sharing can be found
// but not read: the message says so.
TEST(UnshownScriptFile, HeldByAnotherProgram)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), "DIALOG|VAR=TABFORM\nENDDIALOG\n"));
    HANDLE held = ::CreateFileA(dir.Script().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const MESSAGE message = RunToMessage(dir);
    ::CloseHandle(held);
    ASSERT_TRUE(message.boxShown) << "no message box";
    EXPECT_TRUE(Holds(message.text, "could not be opened or read")) << message.text;
    EXPECT_TRUE(message.exited);
    EXPECT_EQ(message.exitCode, 4u);
}

// -------------------------------------------- the sample in each encoding

// The bundled sample with a language of the ANSI code page beyond ASCII
// and one outside it, as UTF-16.
std::wstring SampleText()
{
    const std::string ascii = ui::ReadTextFile(ui::WindowsPath(TABFORM_SAMPLE));
    std::wstring text(ascii.begin(), ascii.end());
    const std::wstring choice = L"R2=Francais";
    const size_t at = text.find(choice);
    if (at != std::wstring::npos)
        text.replace(at, choice.size(),
                     L"R2=Fran\u00E7ais|R3=\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
    return text;
}

std::string InCodePage(const std::wstring& text, UINT codePage)
{
    const int size = ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size,
                          nullptr, nullptr);
    return bytes;
}

std::string Utf16(const std::wstring& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct ENCODINGCASE {
    const char* what;
    std::string bytes;
};

std::vector<ENCODINGCASE> EncodingCases()
{
    const std::wstring text = SampleText();
    return {
        {"ansi", InCodePage(text, 1252)},
        {"utf8_with_mark", "\xEF\xBB\xBF" + InCodePage(text, CP_UTF8)},
        {"utf8_without_mark", InCodePage(text, CP_UTF8)},
        {"utf16le", Utf16(text, false)},
        {"utf16be", Utf16(text, true)},
    };
}

class SampleEncoding : public ::testing::TestWithParam<ENCODINGCASE> {};

// The dialog opens with the letters that the code page holds and '?' for
// those it does not; OK saves and ends with 0.
TEST_P(SampleEncoding, OpensWithTheLettersOfTheCodePage)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "ANSI code page " << ::GetACP() << ", not 1252";
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), GetParam().bytes));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), "[DEFAULT]\r\nUSERNAME=ann\r\nSERVER=s\r\n"));
    std::string caption;
    std::vector<std::string> languages;
    const hostile::OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        caption = ui::Text(dialog);
        // Three tabs; USERNAME, EMAIL and STARTUP take ids 6 to 10, the
        // list of LANGUAGE is 12.
        const HWND list = ui::Control(dialog, 12);
        for (int i = 0; i < ui::ListCount(list); ++i)
            languages.push_back(ui::ListEntry(list, i));
    });
    EXPECT_TRUE(outcome.dialogShown);
    EXPECT_EQ(caption, "Client Settings");
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "Deutsch",
                                                   "Fran\xE7"
                                                   "ais",
                                                   "???????"}));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "USERNAME"), "ann");
}

INSTANTIATE_TEST_SUITE_P(Hostile, SampleEncoding, ::testing::ValuesIn(EncodingCases()),
                         CaseName<ENCODINGCASE>);

}  // namespace
