// Loading time: the dialog object constructed and destroyed again and
// again with the screen's metrics, as the program loads its dialog, for
// the sample script, a script at the size limit, and scripts of 10, 50 and
// 250 item controls; per load and per control, and how it grows.  Also the
// time of measuring one text, which is most of the loading.
//
//   bench_loading SAMPLE_SCRIPT SCRATCH_DIRECTORY
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tabform/dialog/dlgtemplate.h"
#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/screenmetrics.h"
#include "tabform/profile/iniprofile.h"
#include "tests/hostile/scriptgen.h"

namespace {

struct LOADCASE {
    std::string name;
    std::string path;
    size_t bytes;
};

struct FIGURES {
    std::vector<double> loads;  // milliseconds each
    int itemControls = -1;      // -1: the dialog did not load
    int templateControls = -1;

    double Median() const
    {
        std::vector<double> sorted = loads;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

double Now()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One load of `script`, timed, added to `figures`; false when it did not load.
bool LoadOnce(const LOADCASE& script, PROFILE& profile, SCREENMETRICS& metrics, FIGURES& figures)
{
    const double before = Now();
    MODALDLG dialog(&profile, nullptr, ::GetModuleHandleA(nullptr), script.path.c_str(),
                    "TABFORM", nullptr, &metrics);
    figures.loads.push_back(Now() - before);
    if (dialog.Status() != MODALDLG::LOADED)
        return false;
    figures.itemControls = dialog.ItemControlCount();
    figures.templateControls = HeaderCount(dialog.Template());
    return true;
}

// Rounds of one load of every script, until `budgetMs` have passed (and at
// least five rounds), so that a slow spell of the machine falls on all.
bool Measure(const std::vector<LOADCASE>& scripts, PROFILE& profile, SCREENMETRICS& metrics,
             double budgetMs, std::vector<FIGURES>& figures)
{
    figures.assign(scripts.size(), FIGURES());
    const double start = Now();
    for (int round = 0; round < 5 || Now() - start < budgetMs; ++round)
        for (size_t i = 0; i < scripts.size(); ++i)
            if (!LoadOnce(scripts[i], profile, metrics, figures[i])) {
                std::fprintf(stderr, "%s: the dialog did not load\n", scripts[i].name.c_str());
                return false;
            }
    return true;
}

// Microseconds per TextWidth of a text of `length` characters, the median
// of a few hundred calls: the one platform call per text of the loading.
double MeasureText(SCREENMETRICS& metrics, size_t length)
{
    const std::string text(length, 'x');
    std::vector<double> calls;
    for (int call = 0; call < 300; ++call) {
        const double before = Now();
        metrics.TextWidth(text.c_str(), 0);
        calls.push_back(1000.0 * (Now() - before));
    }
    std::sort(calls.begin(), calls.end());
    return calls[calls.size() / 2];
}

LOADCASE Generated(const std::string& directory, const std::string& name, const std::string& text)
{
    const std::string path = directory + "\\" + name + ".dlg";
    std::ofstream(path, std::ios::binary) << text;
    return {name, path, text.size()};
}

size_t FileSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? static_cast<size_t>(file.tellg()) : 0;
}

// Enough items of the generator's cycle for `controls` item controls.
int ItemsFor(int controls)
{
    int items = 0;
    while (scriptgen::ControlsOfItems(items + 1) <= controls)
        ++items;
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_loading SAMPLE_SCRIPT SCRATCH_DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[2];
    std::vector<LOADCASE> scripts = {
        {"sample", argv[1], FileSize(argv[1])},
        Generated(directory, "limit size", scriptgen::Script(3, 300, 32766)),
    };
    const int growth[] = {10, 50, 250};
    for (int controls : growth)
        scripts.push_back(Generated(directory, std::to_string(controls) + " controls",
                                    scriptgen::Script(2, ItemsFor(controls))));

    INIPROFILE profile((directory + "\\BENCH.INI").c_str(), nullptr);
    SCREENMETRICS metrics;
    std::vector<FIGURES> results;
    if (!Measure(scripts, profile, metrics, 10000, results))
        return 1;
    std::printf("loading (dialog object made and freed, screen metrics), median of %u loads\n",
                static_cast<unsigned>(results[0].loads.size()));
    std::printf("  %-12s %7s %9s %9s %10s %12s\n", "script", "bytes", "item ctl", "template",
                "ms/load", "us/control");
    for (size_t i = 0; i < scripts.size(); ++i)
        std::printf("  %-12s %7u %9d %9d %10.3f %12.1f\n", scripts[i].name.c_str(),
                    static_cast<unsigned>(scripts[i].bytes), results[i].itemControls,
                    results[i].templateControls, results[i].Median(),
                    1000.0 * results[i].Median() / results[i].templateControls);
    std::printf("  one text measured: %.0f us for 8 characters, %.0f us for 128\n",
                MeasureText(metrics, 8), MeasureText(metrics, 128));
    // The growth figures are the last three rows.
    const FIGURES* grown = &results[results.size() - 3];
    std::printf("  growth 10 -> 50 -> 250 item controls: load time x%.2f, then x%.2f"
                " (controls x5, x5)\n",
                grown[1].Median() / grown[0].Median(), grown[2].Median() / grown[1].Median());
    return 0;
}
