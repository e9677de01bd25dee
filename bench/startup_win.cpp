// Start-up time: from the moment a program is started to the moment its
// dialog is on the screen and its thread answers messages, i.e. the user
// could type.  Measured for TABFORM and for the empty-dialog floor program
// in one run, interleaved so that both see the same machine, and printed as
// medians and their ratio.
//
//   bench_startup RUNS FLOOR_EXE TABFORM_EXE
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart)
           / static_cast<double>(frequency.QuadPart);
}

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
    while (::GetTickCount() - start < 20000) {
        DIALOGSEARCH search{processId, nullptr};
        ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        DWORD_PTR ignored = 0;
        if (search.dialog
            && ::SendMessageTimeoutA(search.dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored))
            return search.dialog;
        if (::WaitForSingleObject(process, 1) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

// One start of `exe` in its own directory: milliseconds to the ready dialog,
// or a negative number when no dialog came.  The dialog is then cancelled,
// so TABFORM writes nothing.
double TimeOneStart(const std::string& exe)
{
    const std::string directory = exe.substr(0, exe.find_last_of('\\'));
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    LARGE_INTEGER started, ready;
    ::QueryPerformanceCounter(&started);
    if (!::CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          directory.c_str(), &startup, &info))
        return -1;
    HWND dialog = WaitForReadyDialog(info.dwProcessId, info.hProcess);
    ::QueryPerformanceCounter(&ready);
    if (dialog)
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    if (::WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(info.hProcess, 1);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return dialog ? Milliseconds(started, ready) : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_startup RUNS FLOOR_EXE TABFORM_EXE\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string floorExe = argv[2], tabformExe = argv[3];

    // One unmeasured start each: the first start of an executable pays for
    // loading it from disk.
    TimeOneStart(floorExe);
    TimeOneStart(tabformExe);

    std::vector<double> floorTimes, tabformTimes;
    for (int run = 0; run < runs; ++run) {
        const double floorTime = TimeOneStart(floorExe);
        const double tabformTime = TimeOneStart(tabformExe);
        if (floorTime < 0 || tabformTime < 0) {
            std::fprintf(stderr, "a program did not open its dialog\n");
            return 1;
        }
        floorTimes.push_back(floorTime);
        tabformTimes.push_back(tabformTime);
    }
    const double floorMedian = Median(floorTimes), tabformMedian = Median(tabformTimes);
    std::printf("start-up to dialog ready, median of %d runs\n", runs);
    std::printf("  empty dialog (floor)   %8.1f ms\n", floorMedian);
    std::printf("  tabform, sample script %8.1f ms\n", tabformMedian);
    std::printf("  ratio tabform / floor  %8.2f\n", tabformMedian / floorMedian);
    return 0;
}
