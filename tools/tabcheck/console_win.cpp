#include "tools/tabcheck/console.h"

#include <windows.h>

#include <string>

namespace {

std::wstring Wide(const std::string& utf8)
{
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
    return wide;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// A console takes its text in pieces: a very long write can fail whole.
void WriteConsoleText(HANDLE console, const std::wstring& text)
{
    const std::size_t PIECE = 4096;
    for (std::size_t at = 0; at < text.size(); at += PIECE) {
        const DWORD length =
            static_cast<DWORD>(text.size() - at < PIECE ? text.size() - at : PIECE);
        DWORD written;
        if (!::WriteConsoleW(console, text.data() + at, length, &written, nullptr))
            return;
    }
}

// A file or a pipe gets Windows' line ends, which Notepad before Windows
// 10 needs, as the C runtime's text mode would write them.
std::string WithCrLf(const std::string& text)
{
    std::string bytes;
    for (char ch : text) {
        if (ch == '\n')
            bytes += '\r';
        bytes += ch;
    }
    return bytes;
}

void WriteBytes(HANDLE file, const std::string& bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + at, static_cast<DWORD>(bytes.size() - at), &written,
                         nullptr)
            || written == 0)
            return;
        at += written;
    }
}

}  // namespace

void WriteOut(const std::string& utf8, bool toError)
{
    const HANDLE out = ::GetStdHandle(toError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    if (IsConsole(out))
        WriteConsoleText(out, Wide(utf8));
    else
        WriteBytes(out, WithCrLf(utf8));
}

// The console's process list holds this process alone when the console
// was made for it.  Only a console that shows the report and takes keys
// waits; a key typed before the question is not taken for the answer.
void HoldOwnConsole()
{
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) != 1)
        return;
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!IsConsole(in) || !IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE)))
        return;
    WriteOut("\nPress a key to close this window.\n");
    ::FlushConsoleInputBuffer(in);
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!::ReadConsoleInputW(in, &record, 1, &read) || read == 0)
            return;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown)
            return;
    }
}
