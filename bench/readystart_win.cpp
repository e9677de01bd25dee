/*
 * Launches a program, polls the top-level windows until a visible dialog of that process answers a
 * message, and later closes both. The process handles go to the caller in READYSTART even when no
 * dialog came, so a successful launch needs a matching EndStart. That call terminates a program
 * still running 10 s later.
 */
#include "bench/readystart.h"

namespace {

struct DIALOGSEARCH {
    DWORD processId;
    HWND dialog;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<DIALOGSEARCH*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && ::IsWindowVisible(window)
        && std::string(className) == "#32770") {
        search->dialog = window;
        return FALSE;
    }
    return TRUE;
}

// The visible dialog of the process once its thread answers; null when none
// came within the time.
HWND WaitForReadyDialog(DWORD processId, HANDLE process)
{
    const DWORD start = ::GetTickCount();
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x00000100 gives
    // 512 ms.
    while (::GetTickCount() - start < 20000) {
        DIALOGSEARCH search{processId, nullptr};
        ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        DWORD_PTR ignored = 0;
        // WM_NULL asks nothing of the dialog, so a reply shows just that its thread handles
        // messages; after a failed probe the search starts afresh.
        if (search.dialog
            && ::SendMessageTimeoutA(search.dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000,
                                     &ignored))
            return search.dialog;
        // The 1 ms wait paces the polling and ends it early once the process has exited.
        if (::WaitForSingleObject(process, 1) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

READYSTART StartToReadyDialog(const std::string& exe, const std::string& argument,
                              const std::string& directory)
{
    std::string commandLine = "\"" + exe + "\"" + (argument.empty() ? "" : " " + argument);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    READYSTART start = {};
    if (!::CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          directory.c_str(), &startup, &start.process))
        return READYSTART{};
    start.dialog = WaitForReadyDialog(start.process.dwProcessId, start.process.hProcess);
    return start;
}

void EndStart(READYSTART& start, int button)
{
    if (!start.process.hProcess)
        return;
    if (start.dialog)
        ::PostMessageA(start.dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
    if (::WaitForSingleObject(start.process.hProcess, 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(start.process.hProcess, 1);
    ::CloseHandle(start.process.hThread);
    ::CloseHandle(start.process.hProcess);
    // With the handles nulled, a second call returns at the first check instead of closing them
    // twice.
    start = READYSTART{};
}
