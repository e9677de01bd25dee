// Where TABFORM's start-up goes beyond the template floor, measured within
// one process (no process start in the figures): for the given cases, round
// after round, the template floor (the dialog manager shows TABFORM's
// converted template with a dialog procedure that does nothing) and
// TABFORM: its loading, its answer to WM_INITDIALOG
// (the items attached to their controls and filled, the first page shown),
// the time of that spent in profile reads, and the rest of the run.  A run
// ends when the dialog is shown and painted and its queue is empty for the
// second time, which the owner window learns from WM_ENTERIDLE.
//
//   bench_phases ROUNDS WORK_DIRECTORY CASE...     (the cases of bench_prepare)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/clock.h"
#include "bench/stats.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/screenmetrics_win.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/profile/privateprofile.h"

namespace {

// The moment the running dialog was ready, set by the owner window.
double readyAt = 0;
int idleCount = 0;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && ++idleCount == 2) {
        readyAt = NowMs();
        ::PostMessageA(reinterpret_cast<HWND>(lParam), WM_COMMAND, IDCANCEL, 0);
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateOwner()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OwnerProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "BenchOwner";
    ::RegisterClassA(&windowClass);
    return ::CreateWindowA("BenchOwner", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

// The system's profile calls, with the time spent in them added up.
class TIMEDPROFILE final : public PRIVATEPROFILE {
public:
    int16_t GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                      int16_t size, const char* path) override
    {
        const double before = NowMs();
        const int16_t read =
            PRIVATEPROFILE::GetString(section, key, defaultText, buffer, size, path);
        milliseconds += NowMs() - before;
        return read;
    }
    int16_t GetInt(const char* section, const char* key, int16_t defaultValue,
                   const char* path) override
    {
        const double before = NowMs();
        const int16_t value = PRIVATEPROFILE::GetInt(section, key, defaultValue, path);
        milliseconds += NowMs() - before;
        return value;
    }

    double milliseconds = 0;
};

// TABFORM's dialog, with the time its answer to WM_INITDIALOG takes.
class TIMEDDIALOG final : public MODALDLG {
public:
    using MODALDLG::MODALDLG;
    int16_t HandleMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        const double before = NowMs();
        const int16_t handled = MODALDLG::HandleMessage(message, wParam, lParam);
        if (message == WM_INITDIALOG)
            initMilliseconds = NowMs() - before;
        return handled;
    }

    double initMilliseconds = 0;
};

INT_PTR CALLBACK NothingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

struct PHASECASE {
    std::string name, path;
    std::vector<unsigned char> converted;  // the template floor's template
    std::vector<double> floor, loading, init, profile, run;
};

void TimeFloor(PHASECASE& c, HWND owner)
{
    idleCount = 0;
    const double started = NowMs();
    ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr),
                              reinterpret_cast<LPCDLGTEMPLATEA>(c.converted.data()), owner,
                              NothingProc, 0);
    c.floor.push_back(readyAt - started);
}

// One load and run of TABFORM's dialog; false when it did not run.
bool TimeTabform(PHASECASE& c, HWND owner, PROFILE& profile, TIMEDPROFILE& calls)
{
    SCREENMETRICS metrics;
    idleCount = 0;
    calls.milliseconds = 0;
    const double started = NowMs();
    TIMEDDIALOG dialog(&profile, owner, ::GetModuleHandleA(nullptr), c.path.c_str(), "TABFORM",
                       nullptr, &metrics);
    const double loaded = NowMs();
    if (dialog.Status() != MODALDLG::LOADED || dialog.RunModal() != 1)
        return false;
    c.loading.push_back(loaded - started);
    c.run.push_back(readyAt - loaded);
    c.init.push_back(dialog.initMilliseconds);
    c.profile.push_back(calls.milliseconds);
    return true;
}

// The case of the directory made by bench_prepare: its script and the
// converted template beside it.
PHASECASE Prepared(const std::string& work, const std::string& name)
{
    PHASECASE c;
    c.name = name;
    c.path = work + "\\" + name + "\\TABFORM.DLG";
    std::ifstream file(work + "\\" + name + "\\TEMPLATE.BIN", std::ios::binary);
    c.converted.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return c;
}

double Median(const std::vector<double>& values)
{
    return SpreadOf(values).median;
}

void PrintCase(const PHASECASE& c)
{
    const double floor = Median(c.floor), loading = Median(c.loading), run = Median(c.run);
    const double init = Median(c.init), profile = Median(c.profile);
    std::printf("  %-14s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %6.2f\n", c.name.c_str(), floor,
                loading, init - profile, profile, run - init - floor, loading + run - floor,
                (loading + run) / floor);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_phases ROUNDS WORK_DIRECTORY CASE...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<PHASECASE> cases;
    for (int i = 3; i < argc; ++i) {
        cases.push_back(Prepared(argv[2], argv[i]));
        if (cases.back().converted.empty()) {
            std::fprintf(stderr, "%s: no template\n", argv[i]);
            return 1;
        }
    }
    // No such file, as for TABFORM in the start-up figures.
    INIPROFILE profile((std::string(argv[2]) + "\\PHASES.INI").c_str(), nullptr);
    const HWND owner = CreateOwner();
    TIMEDPROFILE calls;
    PRIVATEPROFILE* system = InstallPrivateProfile(&calls);
    for (int round = 0; round < rounds; ++round)
        for (PHASECASE& c : cases) {
            TimeFloor(c, owner);
            if (!TimeTabform(c, owner, profile, calls)) {
                std::fprintf(stderr, "%s: the dialog did not run\n", c.name.c_str());
                return 1;
            }
        }
    InstallPrivateProfile(system);
    std::printf("start-up beyond the template floor, in one process, medians in ms of %d rounds\n",
                rounds);
    std::printf("  %-14s %7s %7s %7s %7s %7s %7s %6s\n", "case", "floor", "loading", "init",
                "profile", "rest", "beyond", "ratio");
    for (const PHASECASE& c : cases)
        PrintCase(c);
    std::printf("  floor: the template shown by a do-nothing dialog procedure; init: TABFORM's"
                " answer to\n  WM_INITDIALOG without its profile reads (profile: no file);"
                " rest: the run beyond the floor\n  and init (showing, painting)\n");
    return 0;
}
