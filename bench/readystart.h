// One start of a program up to its dialog ready: visible and its thread
// answering messages, i.e. the user could type.
#pragma once

#include <windows.h>

#include <string>

struct READYSTART {
    PROCESS_INFORMATION process;  // both handles null when it did not start
    HWND dialog;                  // null when no dialog came
};

// Starts `exe` with `argument` in `directory` and waits up to 20 s for its
// ready dialog.
READYSTART StartToReadyDialog(const std::string& exe, const std::string& argument,
                              const std::string& directory);

// Ends the dialog with `button`, IDCANCEL (so TABFORM writes nothing) or
// IDOK, waits for the program to end and closes the handles.
void EndStart(READYSTART& start, int button = IDCANCEL);
