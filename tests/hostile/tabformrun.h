// Runs of the real tabform.exe on hostile files: each in a scratch
// directory of its own that holds a copy of the program, since TABFORM
// reads TABFORM.DLG and TABFORM.INI from its own directory.
#pragma once

#include "tests/support/ui.h"

#include <functional>
#include <string>
#include <vector>

namespace hostile {

class TABFORMDIR {
public:
    // A fresh directory in the test's working directory, named after the
    // running test, with a copy of the program built beside the test.
    TABFORMDIR();
    // The directory `path` (made when missing; its parent must exist) with
    // a copy of the program.
    explicit TABFORMDIR(const std::string& path);

    std::string File(const std::string& name) const { return directory + "\\" + name; }
    std::string Script() const { return File("TABFORM.DLG"); }
    std::string Ini() const { return File("TABFORM.INI"); }
    bool Copied() const { return copied; }

    ui::PROGRAM Start() const;

private:
    std::string directory;
    bool copied;
};

// How long a start or an exit may take before a test gives up on it: long,
// as it costs nothing when things go well and a loaded machine may take
// tens of seconds.
const DWORD START_WAIT_MS = 60000;

// The dialog of a started program; null when the program ended, or none came
// within the time.
HWND WaitForDialog(ui::PROGRAM& program, DWORD timeoutMs = START_WAIT_MS);

// Whether `window` is the message box in which TABFORM tells why it shows
// no dialog.
bool IsNotShownMessage(HWND window);

// A message box of the program, the dialog-class window other than
// `dialog` (null: any, as WaitForDialog), polled; null when none comes
// within the time.
HWND WaitForMessageBox(ui::PROGRAM& program, HWND dialog, DWORD timeoutMs = 10000);

// The texts of a message box's static controls, one after the other.
std::string MessageText(HWND box);

// The names of the files in the folder of `path` that begin with its name
// (the file itself and whatever a save put beside it), sorted.
std::vector<std::string> FilesBeside(const std::string& path);

struct OUTCOME {
    DWORD startError = 0;  // why the program could not be started, if it was not
    bool dialogShown = false;
    bool exited = false;
    DWORD exitCode = 0;
    bool notShownMessage = false;  // TABFORM told why it shows no dialog
};

// Starts the program in `dir` and, when its dialog opens, lets `inspect`
// look at it and then presses Enter, which is OK; waits for the exit.  The
// message box that tells why no dialog is shown is closed with Enter too.
OUTCOME RunClosingWithOk(const TABFORMDIR& dir,
                         const std::function<void(HWND dialog)>& inspect = nullptr);

}  // namespace hostile
