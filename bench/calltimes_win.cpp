#include "bench/calltimes.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "bench/clock.h"
#include "tests/support/importpatch.h"

namespace {

const int TABLES = 2;

struct TIMEDFUNCTION {
    const char* dll;
    const char* name;
    const void* standIn;
    void* real;
    int calls[TABLES];
    double milliseconds[TABLES];
};

int recordingTable = -1;
int depth = 0;

// The stand-in of function N of the list below: counts the call and, for
// the outermost one, its time.  x86-64 has one calling convention, so the
// parameters pass through as they came.
template <int N, class FUNCTION>
struct STANDIN;

template <int N, class RESULT, class... ARGS>
struct STANDIN<N, RESULT(WINAPI*)(ARGS...)> {
    // Only declared here: the body needs the list below, and the list needs this function's
    // address. RESULT cannot be void, since the body keeps the result while it stops the clock.
    static RESULT WINAPI Call(ARGS... args);
};

// Each stand-in is numbered by its place in the list.
const int BASE = __COUNTER__;

// clang-format off
TIMEDFUNCTION functions[] = {
#define TIMED(dll, name) \
    {dll, #name, reinterpret_cast<const void*>(&STANDIN<__COUNTER__ - BASE - 1, decltype(&::name)>::Call), \
     nullptr, {}, {}}
    TIMED("USER32.dll", GetDlgItem),
    TIMED("USER32.dll", SetDlgItemTextA),
    TIMED("USER32.dll", GetDlgItemTextA),
    TIMED("USER32.dll", SendDlgItemMessageA),
    TIMED("USER32.dll", SendMessageA),
    TIMED("USER32.dll", SendMessageW),
    TIMED("USER32.dll", SetWindowTextA),
    TIMED("USER32.dll", GetWindowTextA),
    TIMED("USER32.dll", SetWindowTextW),
    TIMED("USER32.dll", GetWindowTextW),
    TIMED("USER32.dll", ShowWindow),
    TIMED("USER32.dll", InvalidateRect),
    TIMED("USER32.dll", SetWindowPos),
    TIMED("USER32.dll", MoveWindow),
    TIMED("USER32.dll", GetWindowRect),
    TIMED("USER32.dll", GetClientRect),
    TIMED("USER32.dll", GetClassNameA),
    TIMED("USER32.dll", GetWindowLongA),
    TIMED("USER32.dll", SetWindowLongA),
    TIMED("USER32.dll", GetComboBoxInfo),
    TIMED("USER32.dll", EnumChildWindows),
    TIMED("USER32.dll", GetWindow),
    TIMED("USER32.dll", GetDlgCtrlID),
    TIMED("USER32.dll", GetSystemMetrics),
    TIMED("USER32.dll", IsWindow),
    TIMED("USER32.dll", SetFocus),
    TIMED("USER32.dll", GetPropA),
    TIMED("USER32.dll", SetPropA),
    TIMED("USER32.dll", GetDC),
    TIMED("USER32.dll", ReleaseDC),
    TIMED("USER32.dll", DrawTextA),
    TIMED("USER32.dll", DrawTextW),
    TIMED("USER32.dll", FillRect),
    TIMED("USER32.dll", GetSysColor),
    TIMED("GDI32.dll", CreateFontIndirectA),
    TIMED("GDI32.dll", GetObjectA),
    TIMED("GDI32.dll", SelectObject),
    TIMED("GDI32.dll", DeleteObject),
    TIMED("GDI32.dll", GetStockObject),
    TIMED("GDI32.dll", GetTextExtentPoint32A),
    TIMED("GDI32.dll", CreatePen),
    TIMED("GDI32.dll", Polyline),
    TIMED("GDI32.dll", SetBkMode),
    TIMED("GDI32.dll", SetTextColor),
#undef TIMED
};
// clang-format on

template <int N, class RESULT, class... ARGS>
RESULT WINAPI STANDIN<N, RESULT(WINAPI*)(ARGS...)>::Call(ARGS... args)
{
    TIMEDFUNCTION& function = functions[N];
    auto* real = reinterpret_cast<RESULT(WINAPI*)(ARGS...)>(function.real);
    if (recordingTable < 0)
        return real(args...);
    // Kept for the whole call, so that count and time go to the same table even if the recording
    // changes inside the real function. Likewise depth falls again for each call that raised it.
    const int table = recordingTable;
    ++function.calls[table];
    const bool outermost = depth++ == 0;
    const double before = NowMs();
    RESULT result = real(args...);
    if (outermost)
        function.milliseconds[table] += NowMs() - before;
    --depth;
    return result;
}

std::vector<std::unique_ptr<ui::IMPORTPATCH>> patches;

}  // namespace

CALLTIMES::CALLTIMES()
{
    for (TIMEDFUNCTION& function : functions) {
        // Each patching begins its tables anew: one case's calls are not
        // counted to the next.
        std::fill(std::begin(function.calls), std::end(function.calls), 0);
        std::fill(std::begin(function.milliseconds), std::end(function.milliseconds), 0.0);
        function.real = reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleA(function.dll), function.name));
        // A function whose address is not found keeps its import unpatched, and its counts stay
        // zero.
        if (function.real)
            patches.push_back(
                std::make_unique<ui::IMPORTPATCH>(function.dll, function.name, function.standIn));
    }
}

CALLTIMES::~CALLTIMES()
{
    patches.clear();
}

void CALLTIMES::Begin(int table)
{
    recordingTable = table;
}

void CALLTIMES::End()
{
    recordingTable = -1;
}

bool CALLTIMES::Recording()
{
    return recordingTable >= 0;
}

// `table` indexes the rows unchecked. A function called only from inside other timed calls is
// listed with its count and 0 ms.
std::vector<CALLTIME> CALLTIMES::Table(int table)
{
    std::vector<CALLTIME> taken;
    for (const TIMEDFUNCTION& function : functions)
        if (function.calls[table] > 0)
            taken.push_back({function.name, function.calls[table], function.milliseconds[table]});
    std::sort(taken.begin(), taken.end(),
              [](const CALLTIME& a, const CALLTIME& b) { return a.milliseconds > b.milliseconds; });
    return taken;
}
