// Where TABFORM's start-up goes beyond the template floor, measured within
// one process (no process start in the figures): for the given cases, round
// after round, the template floor (the dialog manager shows TABFORM's
// converted template with a dialog procedure that does nothing) and
// TABFORM: its loading, its answer to WM_INITDIALOG
// (the items attached to their controls and filled, the first page shown),
// the time of that spent in profile reads, and the rest of the run.  A run
// is ready when the dialog is shown and painted and its queue is empty for
// the second time, which the owner window learns from WM_ENTERIDLE.  The
// growth exponent of the time beyond the floor is fitted over the cases
// named N-controls.
//
// Then, in a dialog with tabs, the tab buttons are clicked in turn: each
// switch is timed from the click to the new page painted (the queue empty
// again), with the time of it in TABFORM's answers to messages.  In the
// same rounds a floor program switches the same controls of the same
// template, each way of switching in turn (SWITCHWAY): TABFORM's switch is
// set against the cheapest.
//
// A case with a TABFORM.INI beside its script is loaded from it (a later
// start); the others from an INI that does not exist (a first start).
//
// Last, a few more runs of the last case with TABFORM's platform calls
// counted and timed: where its WM_INITDIALOG and its tab switches go.
//
//   bench_phases ROUNDS WORK_DIRECTORY CASE...     (the cases of bench_prepare)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/calltimes.h"
#include "bench/clock.h"
#include "bench/stats.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/screenmetrics_win.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/profile/privateprofile.h"

namespace {

// Tab switches in each run of a dialog with tabs.
const int SWITCHES = 4;
// Call tables of CALLTIMES.
const int INIT_CALLS = 0, SWITCH_CALLS = 1;

// The run in progress, followed by the owner window.
struct RUNWATCH {
    int idles = 0;
    double readyAt = 0;
    bool switching = false;  // from the first click until the last switch is painted
    int tabs = 0;            // tab pages to switch between; 0 for none
    int switchesLeft = 0;
    int page = 0;
    double clickedAt = 0;
    double handling = 0;  // of the switch in progress, in TABFORM's answers
    std::vector<double>* switches = nullptr;
    std::vector<double>* handled = nullptr;
};

RUNWATCH run;

// A click on the button of tab `page`, as the mouse gives it.
void ClickTab(HWND dialog, int page)
{
    HWND button = ::GetDlgItem(dialog, MODALDLG::TAB_ID_BASE + page);
    RECT client;
    ::GetClientRect(button, &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    run.switching = true;
    run.handling = 0;
    run.clickedAt = NowMs();
    ::PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(button, WM_LBUTTONUP, 0, at);
}

// The dialog's queue is empty: ready the second time, a switch painted
// each time after; then the next switch, or the end of the run.
void DialogIdle(HWND dialog)
{
    if (++run.idles < 2)
        return;
    const double now = NowMs();
    if (run.idles == 2) {
        run.readyAt = now;
    } else {
        run.switches->push_back(now - run.clickedAt);
        run.handled->push_back(run.handling);
    }
    if (run.switchesLeft > 0) {
        --run.switchesLeft;
        run.page = (run.page + 1) % run.tabs;
        ClickTab(dialog, run.page);
    } else {
        run.switching = false;
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX)
        DialogIdle(reinterpret_cast<HWND>(lParam));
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

// TABFORM's dialog, with the time its answer to WM_INITDIALOG takes and the
// time of its answers during a tab switch; with CALLTIMES installed, its
// platform calls go into the table of the phase.
class TIMEDDIALOG final : public MODALDLG {
public:
    TIMEDDIALOG(PROFILE* profile, HWND owner, const char* path, DLGMETRICS* metrics,
                bool countCalls)
        : MODALDLG(profile, owner, ::GetModuleHandleA(nullptr), path, "TABFORM", nullptr, metrics),
          countCalls(countCalls)
    {
    }
    int16_t HandleMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        if (depth++ > 0) {
            const int16_t handled = MODALDLG::HandleMessage(message, wParam, lParam);
            --depth;
            return handled;
        }
        const bool init = message == WM_INITDIALOG, timed = init || run.switching;
        if (countCalls && timed)
            CALLTIMES::Begin(init ? INIT_CALLS : SWITCH_CALLS);
        const double before = NowMs();
        const int16_t handled = MODALDLG::HandleMessage(message, wParam, lParam);
        const double took = NowMs() - before;
        CALLTIMES::End();
        if (init)
            initMilliseconds = took;
        else if (timed)
            run.handling += took;
        --depth;
        return handled;
    }

    double initMilliseconds = 0;

private:
    bool countCalls;
    int depth = 0;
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
    std::string name, path, iniPath;
    int controls;                          // item controls, 0 for a case not named so
    std::vector<unsigned char> converted;  // the template floor's template
    std::vector<double> floor, loading, init, profile, run;
    std::vector<double> switches, handled;
    std::vector<int16_t> pages;  // the page of each item control's id, -1 for others
    int tabs = 0;
    std::vector<std::vector<double>> floorSwitches;  // by SWITCHWAY
};

void TimeFloor(PHASECASE& c, HWND owner)
{
    run = RUNWATCH();
    const double started = NowMs();
    ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr),
                              reinterpret_cast<LPCDLGTEMPLATEA>(c.converted.data()), owner,
                              NothingProc, 0);
    c.floor.push_back(run.readyAt - started);
}

// One load and run of TABFORM's dialog, its tabs switched; false when it
// did not run.
bool TimeTabform(PHASECASE& c, HWND owner, TIMEDPROFILE& calls, bool countCalls = false)
{
    INIPROFILE profile(c.iniPath.c_str(), nullptr);
    SCREENMETRICS metrics;
    calls.milliseconds = 0;
    const double started = NowMs();
    TIMEDDIALOG dialog(&profile, owner, c.path.c_str(), &metrics, countCalls);
    const double loaded = NowMs();
    run = RUNWATCH();
    run.tabs = dialog.TabCount();
    run.switchesLeft = run.tabs > 1 ? SWITCHES : 0;
    run.switches = &c.switches;
    run.handled = &c.handled;
    if (dialog.Status() != MODALDLG::LOADED || dialog.RunModal() != 1)
        return false;
    c.loading.push_back(loaded - started);
    c.run.push_back(run.readyAt - loaded);
    c.init.push_back(dialog.initMilliseconds);
    c.profile.push_back(calls.milliseconds);
    return true;
}

// The ways the floor switches a page, each on the dialog shown: every item
// control shown or hidden (TABFORM's way first); the same with the dialog's
// redrawing off, then one redraw; that for the controls that change only;
// that with SW_SHOWNA for a control shown; that with the changes batched in
// one DeferWindowPos; the controls that change shown or hidden by their
// WS_VISIBLE bit alone, which draws nothing, then one redraw (TABFORM's way
// now).
enum SWITCHWAY { PLAIN, REDRAW_OFF, CHANGED_ONLY, SHOW_NA, DEFERRED, STYLES, SWITCHWAYS };
const char* const SWITCHWAY_NAMES[SWITCHWAYS] = {"plain",     "redraw off", "changed",
                                                 "SW_SHOWNA", "deferred",   "styles"};

// The floor's page switching, for the dialog procedure.
struct FLOORSWITCH {
    const PHASECASE* c = nullptr;
    SWITCHWAY way = PLAIN;
    int16_t page = 0;
    std::vector<HWND> windows;  // by id, looked up once as TABFORM does
};

FLOORSWITCH floorSwitch;

void SwitchFloorPage(HWND dialog, int16_t page)
{
    const FLOORSWITCH& f = floorSwitch;
    floorSwitch.page = page;
    const std::vector<int16_t>& pages = f.c->pages;
    const bool redrawOff = f.way != PLAIN && f.way != STYLES;
    if (redrawOff)
        ::SendMessageA(dialog, WM_SETREDRAW, FALSE, 0);
    HDWP batch = f.way == DEFERRED ? ::BeginDeferWindowPos(MODALDLG::SLOT_COUNT) : nullptr;
    for (int id = 0; id < MODALDLG::SLOT_COUNT; ++id) {
        HWND control = f.windows[id];
        const bool show = pages[id] == page;
        if (pages[id] < 0 || !control)
            continue;
        const LONG style = ::GetWindowLongA(control, GWL_STYLE);
        if (f.way >= CHANGED_ONLY && ((style & WS_VISIBLE) != 0) == show)
            continue;
        if (f.way == STYLES)
            ::SetWindowLongA(control, GWL_STYLE, show ? style | WS_VISIBLE : style & ~WS_VISIBLE);
        else if (batch)
            batch = ::DeferWindowPos(batch, control, nullptr, 0, 0, 0, 0,
                                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE
                                         | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        else
            ::ShowWindow(control, show ? (f.way >= SHOW_NA ? SW_SHOWNA : SW_RESTORE) : SW_HIDE);
    }
    if (batch)
        ::EndDeferWindowPos(batch);
    if (redrawOff)
        ::SendMessageA(dialog, WM_SETREDRAW, TRUE, 0);
    if (f.way != PLAIN)
        ::RedrawWindow(dialog, nullptr, nullptr,
                       RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

INT_PTR CALLBACK FloorSwitchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    if (message == WM_INITDIALOG) {
        // The other pages hidden, as TABFORM opens on the first.
        floorSwitch.windows.assign(MODALDLG::SLOT_COUNT, nullptr);
        for (int control = 0; control < MODALDLG::SLOT_COUNT; ++control)
            if (floorSwitch.c->pages[control] >= 0) {
                floorSwitch.windows[control] = ::GetDlgItem(dialog, control);
                if (floorSwitch.c->pages[control] > 0)
                    ::ShowWindow(floorSwitch.windows[control], SW_HIDE);
            }
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (id == IDCANCEL)
        ::EndDialog(dialog, IDCANCEL);
    else if (id >= MODALDLG::TAB_ID_BASE && id < MODALDLG::TAB_ID_BASE + floorSwitch.c->tabs
             && id - MODALDLG::TAB_ID_BASE != floorSwitch.page)
        SwitchFloorPage(dialog, static_cast<int16_t>(id - MODALDLG::TAB_ID_BASE));
    return TRUE;
}

// One run of the floor on the case's template, its tabs clicked in turn as
// TABFORM's are, each switch timed the same way.
void TimeFloorSwitches(PHASECASE& c, HWND owner, SWITCHWAY way)
{
    floorSwitch = FLOORSWITCH{&c, way, 0, {}};
    c.floorSwitches.resize(SWITCHWAYS);
    std::vector<double> handled;
    run = RUNWATCH();
    run.tabs = c.tabs;
    run.switchesLeft = SWITCHES;
    run.switches = &c.floorSwitches[way];
    run.handled = &handled;
    ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr),
                              reinterpret_cast<LPCDLGTEMPLATEA>(c.converted.data()), owner,
                              FloorSwitchProc, 0);
}

// The case of the directory made by bench_prepare: its script, the
// converted template and maybe an INI beside it, and the page of each
// control as TABFORM loads the script.
PHASECASE Prepared(const std::string& work, const std::string& name)
{
    PHASECASE c;
    c.name = name;
    c.path = work + "\\" + name + "\\TABFORM.DLG";
    c.iniPath = work + "\\" + name + "\\TABFORM.INI";
    if (::GetFileAttributesA(c.iniPath.c_str()) == INVALID_FILE_ATTRIBUTES)
        c.iniPath = work + "\\PHASES.INI";  // no such file
    {
        INIPROFILE profile(c.iniPath.c_str(), nullptr);
        SCREENMETRICS metrics;
        MODALDLG dialog(&profile, nullptr, ::GetModuleHandleA(nullptr), c.path.c_str(), "TABFORM",
                        nullptr, &metrics);
        c.tabs = dialog.TabCount();
        c.pages.assign(MODALDLG::SLOT_COUNT, -1);
        for (int id : dialog.ItemIds())
            c.pages[static_cast<std::size_t>(id)] = dialog.Slot(id).page;
    }
    const size_t dash = name.find("-controls");
    c.controls = dash != std::string::npos && dash + 9 == name.size() ? std::atoi(name.c_str()) : 0;
    std::ifstream file(work + "\\" + name + "\\TEMPLATE.BIN", std::ios::binary);
    c.converted.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return c;
}

double Median(const std::vector<double>& values)
{
    return SpreadOf(values).median;
}

double Beyond(const PHASECASE& c)
{
    return Median(c.loading) + Median(c.run) - Median(c.floor);
}

void PrintCase(const PHASECASE& c)
{
    const double floor = Median(c.floor), loading = Median(c.loading), run = Median(c.run);
    const double init = Median(c.init), profile = Median(c.profile);
    std::printf("  %-14s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %6.2f\n", c.name.c_str(), floor,
                loading, init - profile, profile, run - init - floor, Beyond(c),
                (loading + run) / floor);
}

void PrintGrowth(const std::vector<PHASECASE>& cases)
{
    std::vector<double> controls, beyond;
    for (const PHASECASE& c : cases)
        if (c.controls > 0) {
            if (Beyond(c) <= 0)
                return;
            controls.push_back(c.controls);
            beyond.push_back(Beyond(c));
        }
    if (controls.size() >= 2)
        std::printf("  growth exponent of the time beyond the floor: %.2f in item controls"
                    " (%.0f to %.0f)\n",
                    GrowthExponent(controls, beyond), controls.front(), controls.back());
}

void PrintSwitches(const std::vector<PHASECASE>& cases)
{
    std::printf("tab switching, from the click to the new page painted, ms of %d switches"
                " a run\n",
                SWITCHES);
    std::printf("  %-14s %7s %7s %7s %9s\n", "case", "min", "median", "max", "in TABFORM");
    for (const PHASECASE& c : cases)
        if (!c.switches.empty()) {
            const SPREAD spread = SpreadOf(c.switches);
            std::printf("  %-14s %7.1f %7.1f %7.1f %9.1f\n", c.name.c_str(), spread.min,
                        spread.median, spread.max, Median(c.handled));
        }
    std::printf("  in TABFORM: the median time of a switch spent in TABFORM's answers to"
                " messages\n  (the click's command, the tab buttons drawn)\n");
    std::printf("tab switching against a floor that switches the same controls of the same"
                " template\n  (medians in ms, same rounds):\n");
    std::printf("  %-14s %8s", "case", "TABFORM");
    for (const char* name : SWITCHWAY_NAMES)
        std::printf(" %10s", name);
    std::printf(" %9s %9s\n", "/cheapest", "/plain");
    for (const PHASECASE& c : cases) {
        if (c.switches.empty() || c.floorSwitches.size() != SWITCHWAYS)
            continue;
        const double tabform = Median(c.switches);
        std::printf("  %-14s %8.1f", c.name.c_str(), tabform);
        double cheapest = 0;
        for (const std::vector<double>& way : c.floorSwitches) {
            std::printf(" %10.1f", Median(way));
            cheapest = cheapest == 0 ? Median(way) : std::min(cheapest, Median(way));
        }
        std::printf(" %9.2f %9.2f\n", tabform / cheapest, tabform / Median(c.floorSwitches[PLAIN]));
    }
    std::printf("  plain: every item control shown or hidden (TABFORM's way first); redraw"
                " off: the same\n  between WM_SETREDRAW off and on, then one redraw; changed:"
                " only the controls shown or\n  hidden by the switch; SW_SHOWNA: that, controls"
                " shown with SW_SHOWNA; deferred: that,\n  in one DeferWindowPos batch; styles:"
                " the controls that change shown or hidden by\n  their WS_VISIBLE bit, then one"
                " redraw (TABFORM's way now)\n");
}

void PrintCalls(const char* title, int table, int runs, double total)
{
    std::printf("  %s, %.1f ms a run (median):\n", title, total);
    double platform = 0;
    for (const CALLTIME& call : CALLTIMES::Table(table)) {
        std::printf("    %-22s %7.1f calls %7.2f ms %7.1f us each\n", call.name.c_str(),
                    static_cast<double>(call.calls) / runs, call.milliseconds / runs,
                    1000 * call.milliseconds / call.calls);
        platform += call.milliseconds / runs;
    }
    std::printf("    %-22s %21.2f ms\n", "all these calls", platform);
}

// More runs of `c` with TABFORM's platform calls counted: a run's calls
// and their times, in WM_INITDIALOG and in the tab switches.
bool PrintCallTimes(PHASECASE c, HWND owner, TIMEDPROFILE& calls, int runs)
{
    c.init.clear();
    c.handled.clear();
    c.profile.clear();
    {
        CALLTIMES patched;
        for (int run = 0; run < runs; ++run)
            if (!TimeTabform(c, owner, calls, true))
                return false;
    }
    std::printf("platform calls of TABFORM's own code, %s, %d runs with the calls timed"
                " (a call made\ninside another counts to the outer one's time)\n",
                c.name.c_str(), runs);
    PrintCalls("WM_INITDIALOG", INIT_CALLS, runs, Median(c.init));
    std::printf("    %-22s %21.2f ms\n", "profile reads", Median(c.profile));
    if (!c.handled.empty())
        PrintCalls("one tab switch, in TABFORM's answers", SWITCH_CALLS, runs * SWITCHES,
                   Median(c.handled));
    return true;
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
    const HWND owner = CreateOwner();
    TIMEDPROFILE calls;
    PRIVATEPROFILE* system = InstallPrivateProfile(&calls);
    for (int round = 0; round < rounds; ++round)
        for (PHASECASE& c : cases) {
            TimeFloor(c, owner);
            if (!TimeTabform(c, owner, calls)) {
                std::fprintf(stderr, "%s: the dialog did not run\n", c.name.c_str());
                return 1;
            }
            if (c.tabs > 1)
                for (int way = 0; way < SWITCHWAYS; ++way)
                    TimeFloorSwitches(c, owner, static_cast<SWITCHWAY>(way));
        }
    std::printf("start-up beyond the template floor, in one process, medians in ms of %d rounds\n",
                rounds);
    std::printf("  %-14s %7s %7s %7s %7s %7s %7s %6s\n", "case", "floor", "loading", "init",
                "profile", "rest", "beyond", "ratio");
    for (const PHASECASE& c : cases)
        PrintCase(c);
    std::printf(
        "  floor: the template shown by a do-nothing dialog procedure; init: TABFORM's"
        " answer to\n  WM_INITDIALOG without its profile reads (profile: the system's reads);"
        " rest: the run beyond the floor\n  and init (showing, painting)\n");
    PrintGrowth(cases);
    PrintSwitches(cases);
    // The smallest case and the largest: what is paid once a start and
    // what is paid for each control.
    std::vector<const PHASECASE*> counted = {&cases.front()};
    if (cases.size() > 1)
        counted.push_back(&cases.back());
    for (const PHASECASE* c : counted) {
        if (!PrintCallTimes(*c, owner, calls, std::max(3, rounds / 3))) {
            InstallPrivateProfile(system);
            std::fprintf(stderr, "%s: the dialog did not run\n", c->name.c_str());
            return 1;
        }
    }
    InstallPrivateProfile(system);
    return 0;
}
