/*
 * Starts the copied program and watches it from outside through its top-level windows. Both waits
 * rest on one poll for a window of the dialog class, so WaitForDialog may return a message box as
 * well as the dialog. RunClosingWithOk tells the two apart by title and text before it lets the
 * caller inspect anything. A field of the outcome keeps its default when the run ends before the
 * step that sets it.
 */
#include "tests/hostile/tabformrun.h"

#include "tests/support/casename.h"

#include <algorithm>

namespace hostile {

namespace {

bool IsDialogClass(HWND window)
{
    // A longer class name is cut to 15 characters, which cannot make it equal; when the call fails
    // the name stays empty.
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    return std::string(className) == "#32770";
}

}  // namespace

// The directory must be set first, as File builds the copy's target from it; the order of the
// members in the class sees to that.
TABFORMDIR::TABFORMDIR()
    : directory(ui::ScratchDirectory(RunningTestName())),
      copied(ui::CopyOneFile(ui::WindowsPath(TABFORM_EXE), File("tabform.exe")))
{
}

// A directory that is already there counts as made; after another failure the copy is not tried
// and copied is false.
TABFORMDIR::TABFORMDIR(const std::string& path)
    : directory(path),
      copied((::CreateDirectoryA(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
             && ui::CopyOneFile(ui::WindowsPath(TABFORM_EXE), File("tabform.exe")))
{
}

ui::PROGRAM TABFORMDIR::Start() const
{
    return ui::StartProgram(File("tabform.exe"), directory);
}

HWND WaitForMessageBox(ui::PROGRAM& program, HWND dialog, DWORD timeoutMs)
{
    HWND box = nullptr;
    ui::WaitUntil(
        [&] {
        for (HWND window : ui::TopLevelWindows(program.Id()))
            if (window != dialog && IsDialogClass(window))
                box = window;
        // The exit of the program ends the wait early, so a null result does not mean that the
        // time ran out.
        return box != nullptr || program.WaitForExit(0);
        },
        timeoutMs);
    if (box)
        ui::Settle(box);
    return box;
}

std::string MessageText(HWND box)
{
    std::string text;
    ::EnumChildWindows(
        box,
        [](HWND child, LPARAM gathered) -> BOOL {
            char className[16] = "";
            ::GetClassNameA(child, className, sizeof className);
            if (std::string(className) == "Static")
                *reinterpret_cast<std::string*>(gathered) += ui::TextUtf8(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

// A message box's text is its control 0xFFFF.
bool IsNotShownMessage(HWND window)
{
    const std::string text = ui::Text(::GetDlgItem(window, 0xFFFF));
    return ui::Text(window) == "TABFORM" && text.rfind("TABFORM cannot show its dialog.", 0) == 0;
}

HWND WaitForDialog(ui::PROGRAM& program, DWORD timeoutMs)
{
    return WaitForMessageBox(program, nullptr, timeoutMs);
}

std::vector<std::string> FilesBeside(const std::string& path)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((path + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (::FindNextFileA(search, &found));
    ::FindClose(search);
    // The search gives the names in the file system's order, so they are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

OUTCOME RunClosingWithOk(const TABFORMDIR& dir, const std::function<void(HWND)>& inspect)
{
    OUTCOME outcome;
    ui::PROGRAM program = dir.Start();
    if (!program.Started()) {
        // Read at once, before another call overwrites it.
        outcome.startError = ::GetLastError();
        return outcome;
    }
    if (HWND dialog = WaitForDialog(program)) {
        outcome.notShownMessage = IsNotShownMessage(dialog);
        outcome.dialogShown = !outcome.notShownMessage;
        if (inspect && outcome.dialogShown)
            inspect(dialog);
        ui::PressKey(dialog, VK_RETURN);
    }
    outcome.exited = program.WaitForExit(START_WAIT_MS, &outcome.exitCode);
    return outcome;
}

}  // namespace hostile
