// A function that the test program imports from a DLL, replaced for a
// while: the test program's own import table entry for it is pointed at
// a replacement, so every call that the program's own code makes (the code
// under test linked into it included) reaches the replacement, while the
// DLL itself and other modules keep the real function.  Used to make a
// platform call fail where no real input can make it fail.
#pragma once

#include <windows.h>

namespace ui {

class IMPORTPATCH {
public:
    // Replaces `function` of `dll` (e.g. "KERNEL32.dll", "GlobalAlloc");
    // Applied() is false when the program does not import it by name.
    IMPORTPATCH(const char* dll, const char* function, const void* replacement);
    // Puts the real function back.
    ~IMPORTPATCH();
    IMPORTPATCH(const IMPORTPATCH&) = delete;
    IMPORTPATCH& operator=(const IMPORTPATCH&) = delete;

    bool Applied() const { return slot != nullptr; }

private:
    void** slot = nullptr;
    void* original = nullptr;
};

}  // namespace ui
