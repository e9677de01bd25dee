// Drives copies of the real tabform.exe for the shell scripts beside it,
// which make what a Win32 program cannot (symbolic links, owners, modes,
// a second Wine server, kill -9) and call this for the dialog and the
// checks.  Everything goes by messages, never by real input: the dialogs
// of two Wine servers share one display.
//
//   prepare DIR SECTIONS BYTES   the fields' script and a large INI in DIR
//   save DIR TAG COPIES [GO]     starts COPIES copies in DIR, fills copy c
//                                with the values tagged TAGc, waits for the
//                                file GO when given (after writing
//                                DIR\ready-TAG), presses OK in all; a copy
//                                that shows a message is told to retry
//   post DIR TAG                 fills the dialog of the copy running in DIR
//                                with TAG's values and presses OK (or gives
//                                up after 10 s)
//   hold DIR MS                  keeps the lock of the INI in DIR for MS ms,
//                                after writing DIR\held
//   open DIR                     starts the program in DIR, prints every
//                                message it shows before its dialog ("told:
//                                TEXT"), closes each, and cancels the dialog
//   refused DIR TAG              fills the dialog of the copy running in DIR
//                                with TAG's values and presses OK, then
//                                prints the message that comes ("told:
//                                TEXT") and cancels it and the dialog
//   write INI SECTION KEY VALUE  another program's write into INI, by the
//                                platform's profile writer
//   check DIR REFERENCE TAG...   the INI in DIR, after a load pass of the
//                                program's own code completed a save cut
//                                short: outside [DEFAULT] byte for byte
//                                REFERENCE's, its fields all of one of the
//                                TAGs (or "old"), no checked copy left
// Exit code 0 when all went as it should; what it saw on the output.
#include "tabform/profile/inilock_win.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/text/dynstr.h"
#include "tests/hostile/bigini.h"
#include "tests/hostile/tabformrun.h"
#include "tests/support/ui.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const DWORD WAIT_MS = 60000;
// A copy killed before its dialog showed is given up on sooner.
const DWORD POST_WAIT_MS = 10000;

bool IsDialogClass(HWND window)
{
    char name[16] = "";
    ::GetClassNameA(window, name, sizeof name);
    return std::string(name) == "#32770";
}

// The fields' dialog, not a message box (whose Retry button has the id of
// the first field).
bool IsFieldsDialog(HWND window)
{
    char name[16] = "";
    ::GetClassNameA(ui::Control(window, hostile::EditFieldId(0)), name, sizeof name);
    return lstrcmpiA(name, "Edit") == 0;
}

void Fill(HWND dialog, const std::string& tag)
{
    std::map<std::string, std::string> values = hostile::TaggedValues(tag);
    for (int k = 0; k < hostile::FIELD_COUNT; ++k)
        ::SendMessageA(ui::Control(dialog, hostile::EditFieldId(k)), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(values["E" + std::to_string(k)].c_str()));
}

void PressOk(HWND dialog)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ui::Control(dialog, IDOK)));
}

// The dialog of a copy, once it shows; a message at its opening (the lock
// kept too long by the others) is answered with Retry.
HWND WaitForFields(ui::PROGRAM& copy)
{
    HWND dialog = nullptr;
    ui::WaitUntil(
        [&] {
        for (HWND window : ui::TopLevelWindows(copy.Id())) {
            if (!IsDialogClass(window))
                continue;
            if (IsFieldsDialog(window))
                dialog = window;
            else
                ::PostMessageA(window, WM_COMMAND, IDRETRY, 0);
        }
        return dialog != nullptr || copy.WaitForExit(0);
        },
        WAIT_MS);
    return dialog;
}

int Prepare(const std::string& dir, int sections, std::size_t bytes)
{
    const bool written =
        ui::WriteTextFile(dir + "\\TABFORM.DLG", hostile::FieldsScript())
        && ui::WriteTextFile(dir + "\\TABFORM.INI", hostile::BigIni(sections, bytes));
    return written ? 0 : 1;
}

int Save(const std::string& dir, const std::string& tag, int count, const char* go)
{
    std::vector<ui::PROGRAM> copies;
    std::vector<HWND> dialogs;
    for (int c = 0; c < count; ++c)
        copies.push_back(ui::StartProgram(dir + "\\tabform.exe", dir));
    for (int c = 0; c < count; ++c) {
        HWND dialog = WaitForFields(copies[c]);
        if (!dialog) {
            std::printf("copy %s%d showed no dialog\n", tag.c_str(), c);
            return 1;
        }
        Fill(dialog, tag + std::to_string(c));
        dialogs.push_back(dialog);
    }
    if (go) {
        ui::WriteTextFile(dir + "\\ready-" + tag, "");
        if (!ui::WaitUntil([&] { return ui::FileExists(go); }, WAIT_MS))
            return 1;
    }
    for (HWND dialog : dialogs)
        PressOk(dialog);
    int told = 0, failed = 0;
    for (int c = 0; c < count; ++c) {
        DWORD code = 1;
        const bool ended = ui::WaitUntil(
            [&] {
            for (HWND window : ui::TopLevelWindows(copies[c].Id()))
                if (window != dialogs[c] && IsDialogClass(window)) {
                    ++told;
                    ::PostMessageA(window, WM_COMMAND, IDRETRY, 0);
                }
            return copies[c].WaitForExit(0, &code);
            },
            WAIT_MS);
        if (!ended || code != 0)
            ++failed;
    }
    std::printf("%s: %d copies, %d messages, %d failed\n", tag.c_str(), count, told, failed);
    return failed ? 1 : 0;
}

std::vector<HWND> VisibleDialogs()
{
    std::vector<HWND> found;
    ::EnumWindows(
        [](HWND window, LPARAM gathered) -> BOOL {
            if (::IsWindowVisible(window) && IsDialogClass(window))
                reinterpret_cast<std::vector<HWND>*>(gathered)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string ImageOf(DWORD processId)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return std::string();
    char name[MAX_PATH * 2];
    DWORD length = sizeof name;
    const bool known = ::QueryFullProcessImageNameA(process, 0, name, &length);
    ::CloseHandle(process);
    return known ? std::string(name, length) : std::string();
}

int Post(const std::string& dir, const std::string& tag)
{
    const std::string exe = dir + "\\tabform.exe";
    HWND dialog = nullptr;
    ui::WaitUntil(
        [&] {
        for (HWND window : VisibleDialogs()) {
            DWORD processId = 0;
            ::GetWindowThreadProcessId(window, &processId);
            if (lstrcmpiA(ImageOf(processId).c_str(), exe.c_str()) == 0)
                dialog = window;
        }
        return dialog != nullptr;
        },
        WAIT_MS);
    if (!dialog) {
        std::printf("no dialog of %s\n", exe.c_str());
        return 1;
    }
    Fill(dialog, tag);
    PressOk(dialog);
    return 0;
}

int Open(const std::string& dir)
{
    ui::PROGRAM copy = ui::StartProgram(dir + "\\tabform.exe", dir);
    HWND dialog = nullptr;
    std::vector<HWND> told;
    ui::WaitUntil(
        [&] {
        for (HWND window : ui::TopLevelWindows(copy.Id())) {
            if (!IsDialogClass(window) || !::IsWindowVisible(window))
                continue;
            if (IsFieldsDialog(window)) {
                dialog = window;
            } else if (std::find(told.begin(), told.end(), window) == told.end()) {
                ui::Settle(window);
                std::printf("told: %s\n", hostile::MessageText(window).c_str());
                told.push_back(window);
                ::PostMessageA(window, WM_COMMAND, IDOK, 0);
            }
        }
        return dialog != nullptr || copy.WaitForExit(0);
        },
        WAIT_MS);
    if (!dialog) {
        std::printf("no dialog\n");
        return 1;
    }
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ui::Control(dialog, IDCANCEL)));
    DWORD code = 1;
    const bool ended = copy.WaitForExit(WAIT_MS, &code);
    std::printf("opened and cancelled, exit %lu\n", ended ? code : 999ul);
    return ended && code == 0 ? 0 : 1;
}

int Refused(const std::string& dir, const std::string& tag)
{
    if (Post(dir, tag) != 0)
        return 1;
    HWND dialog = nullptr, box = nullptr;
    DWORD processId = 0;
    ui::WaitUntil(
        [&] {
        for (HWND window : VisibleDialogs()) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (lstrcmpiA(ImageOf(owner).c_str(), (dir + "\\tabform.exe").c_str()) != 0)
                continue;
            processId = owner;
            if (IsFieldsDialog(window))
                dialog = window;
            else
                box = window;
        }
        return box != nullptr;
        },
        WAIT_MS);
    if (!box || !dialog) {
        std::printf("no message\n");
        return 1;
    }
    ui::Settle(box);
    std::printf("told: %s\n", hostile::MessageText(box).c_str());
    ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    ui::WaitUntil([&] { return !::IsWindow(box); }, WAIT_MS);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ui::Control(dialog, IDCANCEL)));
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    const bool ended = process && ::WaitForSingleObject(process, WAIT_MS) == WAIT_OBJECT_0;
    if (process)
        ::CloseHandle(process);
    return ended ? 0 : 1;
}

int Write(const std::string& ini, const std::string& section, const std::string& key,
          const std::string& value)
{
    const bool written =
        ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), ini.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
    return written ? 0 : 1;
}

int Hold(const std::string& dir, DWORD ms)
{
    INILOCK lock;
    if (lock.Acquire((dir + "\\TABFORM.INI").c_str(), false) != 0)
        return 1;
    ui::WriteTextFile(dir + "\\held", "");
    ::Sleep(ms);
    return 0;
}

// The one tag all fields hold, or "" when they are mixed or no tag's.
std::string FieldsTag(const std::string& ini, const std::vector<std::string>& tags)
{
    for (const std::string& tag : tags) {
        bool all = true;
        for (const auto& value : hostile::TaggedValues(tag))
            all = all && ui::IniValue(ini, "DEFAULT", value.first) == value.second;
        if (all)
            return tag;
    }
    return std::string();
}

int Check(const std::string& dir, const std::string& reference, std::vector<std::string> tags)
{
    tags.push_back("old");
    const std::string ini = dir + "\\TABFORM.INI";
    const std::string rest = hostile::WithoutSection(ui::ReadTextFile(reference), "DEFAULT");
    const bool rawWhole = hostile::WithoutSection(ui::ReadTextFile(ini), "DEFAULT") == rest
                          && !FieldsTag(ini, tags).empty();
    const std::size_t rawLeft = hostile::FilesBeside(ini).size() - 1;
    {
        INIPROFILE profile(ini.c_str(), nullptr);
        DYNSTR problem;
        if (!profile.BeginLoad(problem)) {
            std::printf("not readable: %s\n", problem.Chars());
            return 1;
        }
        profile.EndLoad();
    }
    const std::string tag = FieldsTag(ini, tags);
    const bool whole = hostile::WithoutSection(ui::ReadTextFile(ini), "DEFAULT") == rest;
    const std::vector<std::string> left = hostile::FilesBeside(ini);
    std::printf("raw %s, %zu checked copies; then %s, fields %s, %zu files beside\n",
                rawWhole ? "whole" : "cut", rawLeft, whole ? "whole" : "CHANGED",
                tag.empty() ? "MIXED" : tag.c_str(), left.size() - 1);
    return whole && !tag.empty() && left.size() == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "prepare")
        return Prepare(args[1], std::atoi(args[2].c_str()),
                       std::strtoul(args[3].c_str(), nullptr, 10));
    if ((args.size() == 4 || args.size() == 5) && args[0] == "save")
        return Save(args[1], args[2], std::atoi(args[3].c_str()),
                    args.size() == 5 ? args[4].c_str() : nullptr);
    if (args.size() == 3 && args[0] == "post")
        return Post(args[1], args[2]);
    if (args.size() == 2 && args[0] == "open")
        return Open(args[1]);
    if (args.size() == 3 && args[0] == "refused")
        return Refused(args[1], args[2]);
    if (args.size() == 5 && args[0] == "write")
        return Write(args[1], args[2], args[3], args[4]);
    if (args.size() == 3 && args[0] == "hold")
        return Hold(args[1], std::strtoul(args[2].c_str(), nullptr, 10));
    if (args.size() >= 3 && args[0] == "check")
        return Check(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    std::fprintf(stderr, "usage: see the head of tabformdrive_win.cpp\n");
    return 2;
}
