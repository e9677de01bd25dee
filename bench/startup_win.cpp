// Start-up time: from the moment a program is started to the moment its
// dialog is ready (bench/readystart.h).  For each case directory (made by
// bench_prepare, with tabform.exe, its script and the converted template
// beside it) three programs are started in turn, round after round: the
// empty-dialog floor, the template floor on the case's template, and
// TABFORM on the case's script.  The ratios are taken within each round,
// so that both sides of a ratio see the same machine, and printed as
// min / median / max.  A case with an INI (named NAME-ini) is a later
// start: TABFORM is first run once there and closed with OK, so that the
// INI it reads is one it wrote itself, and each such case is compared
// with the first start of NAME in the same rounds.
//
//   bench_startup RUNS FLOOR_EXE WORK_DIRECTORY CASE...
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/clock.h"
#include "bench/readystart.h"
#include "bench/stats.h"

namespace {

// One start of `exe` with `argument` in `directory`: milliseconds to the
// ready dialog, or a negative number when no dialog came.
double TimeOneStart(const std::string& exe, const std::string& argument,
                    const std::string& directory)
{
    const double started = NowMs();
    READYSTART start = StartToReadyDialog(exe, argument, directory);
    const double ready = NowMs();
    const bool opened = start.dialog != nullptr;
    EndStart(start);
    return opened ? ready - started : -1;
}

std::string DirectoryOf(const std::string& path)
{
    return path.substr(0, path.find_last_of('\\'));
}

// The three programs of one case and their times, one entry per round.
struct STARTCASE {
    std::string name;
    std::vector<double> empty, floor, tabform;
};

enum PROGRAM { EMPTY_FLOOR, TEMPLATE_FLOOR, TABFORM, PROGRAMS };

double StartProgram(PROGRAM program, const std::string& floorExe, const std::string& directory)
{
    switch (program) {
    case EMPTY_FLOOR:
        return TimeOneStart(floorExe, "", DirectoryOf(floorExe));
    case TEMPLATE_FLOOR:
        return TimeOneStart(floorExe, "TEMPLATE.BIN", directory);
    default:
        return TimeOneStart(directory + "\\tabform.exe", "", directory);
    }
}

const char* const PROGRAM_NAMES[PROGRAMS] = {"the empty floor", "the template floor", "TABFORM"};

// One round of the case: the three programs, the one to start first turning
// with the round so that none always follows the same one.  A round in
// which a program opened no dialog is told and started again, up to three
// times: a one-off failure on a busy machine costs the round, not the run.
bool RunRound(int round, const std::string& floorExe, const std::string& work, STARTCASE& start)
{
    const std::string directory = work + "\\" + start.name;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        double times[PROGRAMS];
        bool opened = true;
        for (int k = 0; k < PROGRAMS && opened; ++k) {
            const PROGRAM program = static_cast<PROGRAM>((round + k) % PROGRAMS);
            times[program] = StartProgram(program, floorExe, directory);
            opened = times[program] >= 0;
            if (!opened)
                std::fprintf(stderr, "%s, round %d, attempt %d: %s opened no dialog\n",
                             start.name.c_str(), round + 1, attempt, PROGRAM_NAMES[program]);
        }
        if (opened) {
            start.empty.push_back(times[EMPTY_FLOOR]);
            start.floor.push_back(times[TEMPLATE_FLOOR]);
            start.tabform.push_back(times[TABFORM]);
            return true;
        }
    }
    return false;
}

std::vector<double> Ratios(const std::vector<double>& over, const std::vector<double>& under)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < over.size(); ++i)
        ratios.push_back(over[i] / under[i]);
    return ratios;
}

void PrintSpread(const char* format, const std::vector<double>& values)
{
    const SPREAD spread = SpreadOf(values);
    std::printf(format, spread.min, spread.median, spread.max);
}

std::vector<double> Differences(const std::vector<double>& over, const std::vector<double>& under)
{
    std::vector<double> differences;
    for (size_t i = 0; i < over.size(); ++i)
        differences.push_back(over[i] - under[i]);
    return differences;
}

const char INI_SUFFIX[] = "-ini";
const size_t INI_SUFFIX_LENGTH = sizeof INI_SUFFIX - 1;

bool HasIni(const std::string& name)
{
    return name.size() > INI_SUFFIX_LENGTH
           && name.compare(name.size() - INI_SUFFIX_LENGTH, INI_SUFFIX_LENGTH, INI_SUFFIX) == 0;
}

// The item controls of a case named N-controls (or N-controls-ini); 0 for
// any other.
int ControlsOf(const STARTCASE& start)
{
    const std::string name = HasIni(start.name)
                                 ? start.name.substr(0, start.name.size() - INI_SUFFIX_LENGTH)
                                 : start.name;
    const size_t dash = name.find("-controls");
    const bool named = dash != std::string::npos && dash + 9 == name.size();
    return named ? std::atoi(name.c_str()) : 0;
}

// TABFORM's time beyond the template floor (the median of the rounds'
// differences) for the cases named N-controls, first starts or later ones,
// and its growth exponent fitted over their item controls.
void PrintGrowth(const std::vector<STARTCASE>& cases, bool withIni)
{
    std::vector<double> controls, beyond;
    std::printf("  %s: tabform - template floor (median of the rounds, ms):",
                withIni ? "with the INI" : "first start");
    for (const STARTCASE& start : cases)
        if (ControlsOf(start) > 0 && HasIni(start.name) == withIni) {
            controls.push_back(ControlsOf(start));
            beyond.push_back(SpreadOf(Differences(start.tabform, start.floor)).median);
            std::printf(" %d: %.1f", ControlsOf(start), beyond.back());
        }
    std::printf("\n");
    const bool fits = controls.size() >= 2
                      && std::all_of(beyond.begin(), beyond.end(), [](double t) { return t > 0; });
    if (fits)
        std::printf("  growth exponent of the time beyond the template floor: %.2f in item"
                    " controls (%.0f to %.0f)\n",
                    GrowthExponent(controls, beyond), controls.front(), controls.back());
}

void PrintCase(const STARTCASE& start)
{
    std::printf("  %-12s", start.name.c_str());
    PrintSpread(" %5.0f %5.0f %5.0f |", start.empty);
    PrintSpread(" %5.0f %5.0f %5.0f |", start.floor);
    PrintSpread(" %5.0f %5.0f %5.0f |", start.tabform);
    PrintSpread(" %4.2f %4.2f %4.2f |", Ratios(start.tabform, start.floor));
    PrintSpread(" %4.2f %4.2f %4.2f\n", Ratios(start.tabform, start.empty));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_startup RUNS FLOOR_EXE WORK_DIRECTORY CASE...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string floorExe = argv[2], work = argv[3];
    std::vector<STARTCASE> cases;
    for (int i = 4; i < argc; ++i)
        cases.push_back({argv[i], {}, {}, {}});

    // The INI of a later start is the one TABFORM writes.
    for (const STARTCASE& start : cases)
        if (HasIni(start.name)) {
            const std::string directory = work + "\\" + start.name;
            READYSTART saving = StartToReadyDialog(directory + "\\tabform.exe", "", directory);
            const bool opened = saving.dialog != nullptr;
            EndStart(saving, IDOK);
            if (!opened) {
                std::fprintf(stderr, "%s: TABFORM opened no dialog\n", start.name.c_str());
                return 1;
            }
        }
    // One unmeasured round: the first start of an executable pays for
    // loading it from disk.
    STARTCASE warmUp = cases[0];
    if (!RunRound(0, floorExe, work, warmUp))
        return 1;
    for (int round = 0; round < runs; ++round)
        for (STARTCASE& start : cases)
            if (!RunRound(round, floorExe, work, start))
                return 1;

    std::printf("start-up to dialog ready in ms and ratios of the same round, %d rounds,"
                " each as min median max\n",
                runs);
    std::printf("  %-12s %-18s| %-18s| %-18s| %-15s| %s\n", "case", " empty floor",
                " template floor", " tabform", " tabform/tmpl", " tabform/empty");
    for (const STARTCASE& start : cases)
        PrintCase(start);
    PrintGrowth(cases, false);
    PrintGrowth(cases, true);
    // The sample padded with comments, and each later start, against the
    // first start of the same script.
    for (const STARTCASE& other : cases)
        for (const STARTCASE& plain : cases)
            if (other.name == plain.name + "-32KB" || other.name == plain.name + INI_SUFFIX) {
                std::printf("  tabform %s / %s:", other.name.c_str(), plain.name.c_str());
                PrintSpread(" %4.2f %4.2f %4.2f\n", Ratios(other.tabform, plain.tabform));
            }
    return 0;
}
