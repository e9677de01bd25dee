// Loading time: the dialog object constructed and destroyed again and
// again with the screen's metrics, as the program loads its dialog, for the
// sample (also padded to the size limit with comments), the size-limit
// script, one dialog lengthened to 1, 8, 16 and 32 KB and dialogs of 10,
// 50, 100 and 250 item controls; the spread per load and the growth
// exponents fitted over bytes and over controls, and how much of each load
// goes into measuring texts.  Also the time of measuring one text, alone
// and within a loading, and of the profile reads of one load pass.
//
//   bench_loading SAMPLE_SCRIPT SCRATCH_DIRECTORY
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "bench/clock.h"
#include "bench/stats.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/screenmetrics_win.h"
#include "tabform/layout/dlgtemplate.h"
#include "tabform/profile/iniprofile.h"

namespace {

struct LOADCASE {
    std::string name;
    std::string path;
    size_t bytes;
    std::vector<double> loads;      // milliseconds each
    std::vector<double> measuring;  // milliseconds of each load in TextWidth
    int texts = 0;                  // TextWidth calls of one load
    int itemControls = -1;
    int templateControls = -1;
};

// The screen's metrics, with the time spent measuring texts added up.
class TIMEDMETRICS final : public STDMETRICS {
public:
    int16_t TextWidth(const char* text, int16_t padded) override
    {
        return Timed([&] { return screen.TextWidth(text, padded); });
    }
    int16_t DrawnTextWidth(const char* text, TEXTDRAWN drawn) override
    {
        return Timed([&] { return screen.DrawnTextWidth(text, drawn); });
    }
    int16_t MaxWidth() override { return screen.MaxWidth(); }
    int16_t MaxHeight() override { return screen.MaxHeight(); }
    void BeginLoading() override { screen.BeginLoading(); }
    void EndLoading() override { screen.EndLoading(); }

    SCREENMETRICS screen;
    double milliseconds = 0;
    int calls = 0;

private:
    template <class MEASURE>
    int16_t Timed(MEASURE measure)
    {
        const double before = NowMs();
        const int16_t width = measure();
        milliseconds += NowMs() - before;
        ++calls;
        return width;
    }
};

// One load of the case's script, timed; false when it did not load.
bool LoadOnce(LOADCASE& script, PROFILE& profile, TIMEDMETRICS& metrics)
{
    metrics.milliseconds = 0;
    metrics.calls = 0;
    const double before = NowMs();
    MODALDLG dialog(&profile, nullptr, ::GetModuleHandleA(nullptr), script.path.c_str(), "TABFORM",
                    nullptr, &metrics);
    script.loads.push_back(NowMs() - before);
    script.measuring.push_back(metrics.milliseconds);
    script.texts = metrics.calls;
    if (dialog.Status() != MODALDLG::LOADED)
        return false;
    script.itemControls = dialog.ItemControlCount();
    script.templateControls = HeaderCount(dialog.Template());
    return true;
}

// Rounds of one load of every script, until `budgetMs` have passed (and at
// least five rounds), so that a slow spell of the machine falls on all.
bool Measure(std::vector<LOADCASE>& scripts, PROFILE& profile, TIMEDMETRICS& metrics,
             double budgetMs)
{
    const double start = NowMs();
    for (int round = 0; round < 5 || NowMs() - start < budgetMs; ++round)
        for (LOADCASE& script : scripts)
            if (!LoadOnce(script, profile, metrics)) {
                std::fprintf(stderr, "%s: the dialog did not load\n", script.name.c_str());
                return false;
            }
    return true;
}

// Microseconds per TextWidth of a text of `length` characters, the median
// of a few hundred calls.
double MeasureText(DLGMETRICS& metrics, size_t length)
{
    const std::string text(length, 'x');
    std::vector<double> calls;
    for (int call = 0; call < 300; ++call) {
        const double before = NowMs();
        metrics.TextWidth(text.c_str(), 0);
        calls.push_back(1000.0 * (NowMs() - before));
    }
    return SpreadOf(calls).median;
}

// The profile reads of one load pass over the profile of `path` (section
// DEFAULT), one for each of the keys K0 ... K249, as the dialog reads its
// values when it opens: the median microseconds per read through TABFORM's
// profile and per read with the system call alone, and the milliseconds
// that beginning and ending the pass take (the file's lock, the file held
// open).
struct PROFILEREAD {
    double read, alone, pass;
};

std::string Key(int key)
{
    return "K" + std::to_string(key);
}

PROFILEREAD MeasureProfileRead(const std::string& path)
{
    INIPROFILE profile(path.c_str(), nullptr);
    std::vector<double> reads, alone;
    DYNSTR problem;
    double pass = NowMs();
    if (!profile.BeginLoad(problem))
        return {-1, -1, -1};
    pass = NowMs() - pass;
    for (int key = 0; key < 250; ++key) {
        DYNSTR value;
        const double before = NowMs();
        profile.GetString(Key(key).c_str(), value);
        reads.push_back(1000.0 * (NowMs() - before));
    }
    const double ending = NowMs();
    profile.EndLoad();
    pass += NowMs() - ending;
    for (int key = 0; key < 250; ++key) {
        char buffer[80];
        const double before = NowMs();
        ::GetPrivateProfileStringA("DEFAULT", Key(key).c_str(), "", buffer, sizeof buffer,
                                   path.c_str());
        alone.push_back(1000.0 * (NowMs() - before));
    }
    return {SpreadOf(reads).median, SpreadOf(alone).median, pass};
}

void PrintProfileRead(const char* file, const std::string& path)
{
    const PROFILEREAD read = MeasureProfileRead(path);
    std::printf("  profile read in a load pass, %s: %.0f us (the system call alone %.0f us),"
                " the pass begun and ended in %.2f ms\n",
                file, read.read, read.alone, read.pass);
}

// Profile reads with no file (as in the start-up figures, where every
// dialog is cancelled and no file is written) and from a file of 250 keys.
void PrintProfileReads(const std::string& path)
{
    PrintProfileRead("no file", path);
    for (int key = 0; key < 250; ++key)
        ::WritePrivateProfileStringA("DEFAULT", Key(key).c_str(), "value", path.c_str());
    PrintProfileRead("file of 250 keys", path);
}

// The face the platform gives for the measuring font that TextWidth asks for.
std::string MeasuringFace()
{
    HFONT font = ::CreateFontA(-8, 8, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_CHARACTER_PRECIS,
                               CLIP_CHARACTER_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS,
                               "MS Sans Serif");
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, font);
    char face[LF_FACESIZE] = "";
    ::GetTextFaceA(screen, sizeof face, face);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
    return face;
}

LOADCASE Written(const std::string& directory, const BENCHSCRIPT& script)
{
    LOADCASE written;
    written.name = script.name;
    written.path = directory + "\\" + script.name + ".dlg";
    written.bytes = script.text.size();
    std::ofstream(written.path, std::ios::binary) << script.text;
    return written;
}

void PrintCase(const LOADCASE& script)
{
    const SPREAD ms = SpreadOf(script.loads);
    std::printf("  %-13s %7u %5d %5d %9.2f %9.2f %9.2f %9.1f %6d %9.2f\n", script.name.c_str(),
                static_cast<unsigned>(script.bytes), script.itemControls, script.templateControls,
                ms.min, ms.median, ms.max, 1000.0 * ms.median / script.templateControls,
                script.texts, SpreadOf(script.measuring).median);
}

// The exponent of the median load time over the cases' bytes or controls.
double Exponent(const std::vector<LOADCASE>& series, bool overBytes)
{
    std::vector<double> sizes, times;
    for (const LOADCASE& script : series) {
        sizes.push_back(overBytes ? double(script.bytes) : double(script.itemControls));
        times.push_back(SpreadOf(script.loads).median);
    }
    return GrowthExponent(sizes, times);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_loading SAMPLE_SCRIPT SCRATCH_DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[2];
    const std::vector<BENCHSCRIPT> startup = StartupScripts(argv[1]);
    std::vector<BENCHSCRIPT> all = {startup[0], startup[1], LimitScript()};
    for (const BENCHSCRIPT& script : ByteScripts())
        all.push_back(script);
    for (const BENCHSCRIPT& script : ControlScripts())
        all.push_back(script);
    std::vector<LOADCASE> cases;
    for (const BENCHSCRIPT& script : all)
        cases.push_back(Written(directory, script));

    INIPROFILE profile((directory + "\\BENCH.INI").c_str(), nullptr);
    TIMEDMETRICS metrics;
    if (!Measure(cases, profile, metrics, 10000))
        return 1;
    std::printf("loading (dialog object made and freed, screen metrics), %u loads each;"
                " item controls, template controls, median ms in TextWidth\n",
                static_cast<unsigned>(cases[0].loads.size()));
    std::printf("  %-13s %7s %5s %5s %9s %9s %9s %9s %6s %9s\n", "script", "bytes", "items", "tmpl",
                "min ms", "median ms", "max ms", "us/ctl", "texts", "measuring");
    for (const LOADCASE& script : cases)
        PrintCase(script);
    // The byte series follows the first three cases, the control series it.
    const size_t bytesFrom = 3, controlsFrom = bytesFrom + ByteScripts().size();
    const std::vector<LOADCASE> bytes(cases.begin() + bytesFrom, cases.begin() + controlsFrom);
    const std::vector<LOADCASE> controls(cases.begin() + controlsFrom, cases.end());
    std::printf("  growth exponent of the median load: %.2f in bytes (1 to 32 KB),"
                " %.2f in controls (10 to 250)\n",
                Exponent(bytes, true), Exponent(controls, false));
    std::printf("  padded sample / sample (median load): %.2f\n",
                SpreadOf(cases[1].loads).median / SpreadOf(cases[0].loads).median);
    std::printf("  measuring font: \"MS Sans Serif\" bold 8 is drawn in \"%s\"\n",
                MeasuringFace().c_str());
    std::printf("  one text measured alone (fonts made for the call): %.0f us for 8 characters,"
                " %.0f us for 128\n",
                MeasureText(metrics.screen, 8), MeasureText(metrics.screen, 128));
    metrics.screen.BeginLoading();
    std::printf("  within a loading (fonts and screen kept): %.0f us for 8 characters,"
                " %.0f us for 128\n",
                MeasureText(metrics.screen, 8), MeasureText(metrics.screen, 128));
    metrics.screen.EndLoading();
    PrintProfileReads(directory + "\\VALUES.INI");
    return 0;
}
