// Loading time: the dialog object constructed and destroyed again and
// again with the screen's metrics, as the program loads its dialog, for
// the sample script, a script at the size limit, and scripts of 10, 50 and
// 250 item controls; per load and per control, and how it grows.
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
    double perLoad;  // milliseconds, the median of the loads
    int itemControls;
    int templateControls;
};

double Now()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Loads until at least `budgetMs` have passed (and at least five times).
FIGURES Measure(const LOADCASE& script, PROFILE& profile, SCREENMETRICS& metrics, double budgetMs)
{
    FIGURES figures = {0, -1, -1};
    std::vector<double> loads;
    const double start = Now();
    while (loads.size() < 5 || Now() - start < budgetMs) {
        const double before = Now();
        MODALDLG dialog(&profile, nullptr, ::GetModuleHandleA(nullptr), script.path.c_str(),
                        "TABFORM", nullptr, &metrics);
        loads.push_back(Now() - before);
        if (dialog.Status() != MODALDLG::LOADED)
            return figures;
        figures.itemControls = dialog.ItemControlCount();
        figures.templateControls = HeaderCount(dialog.Template());
    }
    std::sort(loads.begin(), loads.end());
    figures.perLoad = loads[loads.size() / 2];
    return figures;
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
    std::printf("loading (dialog object made and freed, screen metrics), median per load\n");
    std::printf("  %-12s %7s %9s %9s %10s %12s\n", "script", "bytes", "item ctl", "template",
                "ms/load", "us/control");
    std::vector<FIGURES> results;
    for (const LOADCASE& script : scripts) {
        const FIGURES figures = Measure(script, profile, metrics, 1500);
        if (figures.itemControls < 0) {
            std::fprintf(stderr, "%s: the dialog did not load\n", script.name.c_str());
            return 1;
        }
        results.push_back(figures);
        std::printf("  %-12s %7u %9d %9d %10.3f %12.1f\n", script.name.c_str(),
                    static_cast<unsigned>(script.bytes), figures.itemControls,
                    figures.templateControls, figures.perLoad,
                    1000.0 * figures.perLoad / figures.templateControls);
    }
    // The growth figures are the last three rows.
    const FIGURES* grown = &results[results.size() - 3];
    std::printf("  growth 10 -> 50 -> 250 item controls: load time x%.2f, then x%.2f"
                " (controls x5, x5)\n",
                grown[1].perLoad / grown[0].perLoad, grown[2].perLoad / grown[1].perLoad);
    return 0;
}
