// tabcheck.exe as a Windows user meets it: its usage for /? and --help,
// and a report on a script in a folder with accented letters whose tab
// title has umlauts, read back where it is shown: from the screen buffer
// of a console it shares with the test (written with the wide-character
// console output), and as the bytes of a pipe (UTF-8, CR LF line ends).  Started in a
// console of its own, as when a script is dropped on it, it waits for a
// key before its window closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ui.h"

namespace {

const wchar_t FOLDER[] = L"Mes Formulaires \u00E9t\u00E9";
const char FOLDER_UTF8[] = "Mes Formulaires \xC3\xA9t\xC3\xA9";
// Code page 1252: "Übersicht", "Größe".
const char SCRIPT[] = "DIALOG|VAR=TABFORM|G0=\xDC"
                      "bersicht\r\nCHECK|VAR=A|LABEL=Gr\xF6\xDF"
                      "e\r\nENDDIALOG\r\n";
const char TITLE_LINE[] = ":1: tab 0 \"\xC3\x9C"
                          "bersicht\": id 3";
const char LABEL_LINE[] = ":2: CHECK A: id 4, page 0 \"\xC3\x9C"
                          "bersicht\"";
const char USAGE_LINE[] = "usage: tabcheck [--dpi N] SCRIPT [NAME]";

std::wstring Wide(const std::string& utf8)
{
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length - 1));
    return utf8;
}

// The script in a fresh folder named with accents; its full path.
std::wstring ScriptInAccentedFolder()
{
    wchar_t current[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, current);
    const std::wstring folder = std::wstring(current) + L"\\" + FOLDER;
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring script = folder + L"\\TABFORM.DLG";
    const HANDLE file = ::CreateFileW(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, SCRIPT, sizeof SCRIPT - 1, &written, nullptr);
    ::CloseHandle(file);
    return script;
}

struct STARTED {
    PROCESS_INFORMATION process{};
    bool started = false;
    ~STARTED()
    {
        if (!started)
            return;
        ::TerminateProcess(process.hProcess, 99);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    DWORD WaitForExit(DWORD timeoutMs)
    {
        DWORD code = STILL_ACTIVE;
        if (::WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
};

// tabcheck.exe with `arguments`; its standard handles those given, or with
// `flags` CREATE_NEW_CONSOLE the new console's.
void StartTabcheck(const std::wstring& arguments, STARTED& started, DWORD flags,
                   HANDLE out = nullptr, HANDLE in = nullptr)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (out) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = out;
        startup.hStdInput = in;
    }
    std::wstring command = L"\"" + Wide(ui::WindowsPath(TABCHECK_EXE)) + L"\" " + arguments;
    started.started = ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, out != nullptr,
                                       flags, nullptr, nullptr, &startup, &started.process)
                      != 0;
    ASSERT_TRUE(started.started) << ::GetLastError();
}

// What a run writes into a pipe.
std::string ThroughPipe(const std::wstring& arguments, DWORD& exitCode)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    EXPECT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string bytes;
    {
        STARTED run;
        StartTabcheck(arguments, run, CREATE_NO_WINDOW, writeEnd, nullptr);
        ::CloseHandle(writeEnd);
        char buffer[4096];
        DWORD read = 0;
        while (::ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
            bytes.append(buffer, read);
        exitCode = run.WaitForExit(20000);
    }
    ::CloseHandle(readEnd);
    return bytes;
}

// The characters of the console's screen buffer up to its cursor's row,
// the rows one after the other, in UTF-8.
std::string ScreenText()
{
    const HANDLE screen =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (screen == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(screen, &info))
        return "";
    std::wstring text(static_cast<std::size_t>(info.dwSize.X) * (info.dwCursorPosition.Y + 1),
                      L' ');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(screen, &text[0], static_cast<DWORD>(text.size()), {0, 0}, &read);
    ::CloseHandle(screen);
    text.resize(read);
    return Utf8(text);
}

// A console of the test's own, which tabcheck shares; its screen buffer
// wide enough for a report line to stay on one row.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::GetACP() != 1252)
            GTEST_SKIP() << "the ANSI code page is not 1252";
        ::FreeConsole();
        ASSERT_TRUE(::AllocConsole());
        const HANDLE screen = ::GetStdHandle(STD_OUTPUT_HANDLE);
        ::SetConsoleScreenBufferSize(screen, {400, 200});
    }
    void TearDown() override { ::FreeConsole(); }

    // Runs tabcheck in the console; what the console then shows.
    std::string InConsole(const std::wstring& arguments, DWORD& exitCode)
    {
        STARTED run;
        StartTabcheck(arguments, run, 0);
        exitCode = run.WaitForExit(20000);
        return ScreenText();
    }
};

TEST_F(ConsoleTest, UsageForSlashQuestionMarkAndHelp)
{
    for (const wchar_t* asked : {L"/?", L"--help"}) {
        DWORD code = 99;
        EXPECT_NE(InConsole(asked, code).find(USAGE_LINE), std::string::npos);
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(ThroughPipe(asked, code).compare(0, sizeof USAGE_LINE - 1, USAGE_LINE), 0);
        EXPECT_EQ(code, 0u);
    }
}

TEST_F(ConsoleTest, AccentsAndUmlautsReadRightInAConsoleAndThroughAPipe)
{
    const std::string script = Utf8(ScriptInAccentedFolder());
    ASSERT_NE(script.find(FOLDER_UTF8), std::string::npos);
    const std::wstring arguments = L"\"" + Wide(script) + L"\"";
    DWORD code = 99;
    const std::string shown = InConsole(arguments, code);
    EXPECT_EQ(code, 0u);
    DWORD pipedCode = 99;
    const std::string piped = ThroughPipe(arguments, pipedCode);
    EXPECT_EQ(pipedCode, 0u);
    for (const std::string& line : {script + TITLE_LINE, script + LABEL_LINE}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\nnot in the console:\n"
                                                       << shown;
        EXPECT_NE(piped.find(line + "\r\n"), std::string::npos) << line << "\nnot in:\n" << piped;
    }
}

// Started with a console of its own, it asks for a key and ends on one.
TEST(OwnConsole, WaitsForAKeyBeforeItsWindowCloses)
{
    const std::wstring arguments = L"\"" + ScriptInAccentedFolder() + L"\"";
    STARTED run;
    StartTabcheck(arguments, run, CREATE_NEW_CONSOLE);
    // Nothing to wait for but the time a report takes: it would have ended.
    ASSERT_EQ(run.WaitForExit(3000), STILL_ACTIVE) << "closed without waiting";
    ::FreeConsole();
    ASSERT_TRUE(::AttachConsole(run.process.dwProcessId)) << ::GetLastError();
    const std::string shown = ScreenText();
    EXPECT_NE(shown.find("Press a key to close this window."), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string(FOLDER_UTF8) + "\\TABFORM.DLG" + TITLE_LINE),
              std::string::npos)
        << shown;
    const HANDLE keys =
        ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD press[2] = {};
    for (int i = 0; i < 2; ++i) {
        press[i].EventType = KEY_EVENT;
        press[i].Event.KeyEvent.bKeyDown = i == 0;
        press[i].Event.KeyEvent.wRepeatCount = 1;
        press[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
        press[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
    }
    DWORD written = 0;
    EXPECT_TRUE(::WriteConsoleInputW(keys, press, 2, &written));
    ::CloseHandle(keys);
    ::FreeConsole();
    EXPECT_EQ(run.WaitForExit(20000), 0u);
}

}  // namespace
