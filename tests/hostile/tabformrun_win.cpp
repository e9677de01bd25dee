#include "tests/hostile/tabformrun.h"

#include "tests/support/casename.h"

namespace hostile {

TABFORMDIR::TABFORMDIR()
    : directory(ui::ScratchDirectory(RunningTestName())),
      copied(ui::CopyOneFile(ui::WindowsPath(TABFORM_EXE), File("tabform.exe")))
{
}

ui::PROGRAM TABFORMDIR::Start() const { return ui::StartProgram(File("tabform.exe"), directory); }

HWND WaitForDialog(ui::PROGRAM& program, DWORD timeoutMs)
{
    HWND dialog = nullptr;
    ui::WaitUntil([&] {
        for (HWND window : ui::TopLevelWindows(program.Id())) {
            char className[16] = "";
            ::GetClassNameA(window, className, sizeof className);
            if (std::string(className) == "#32770")
                dialog = window;
        }
        return dialog != nullptr || program.WaitForExit(0);
    }, timeoutMs);
    if (dialog)
        ui::Settle(dialog);
    return dialog;
}

OUTCOME RunClosingWithOk(const TABFORMDIR& dir, const std::function<void(HWND)>& inspect)
{
    OUTCOME outcome;
    ui::PROGRAM program = dir.Start();
    if (!program.Started())
        return outcome;
    if (HWND dialog = WaitForDialog(program)) {
        outcome.dialogShown = true;
        if (inspect)
            inspect(dialog);
        ui::PressKey(dialog, VK_RETURN);
    }
    outcome.exited = program.WaitForExit(20000, &outcome.exitCode);
    return outcome;
}

}  // namespace hostile
