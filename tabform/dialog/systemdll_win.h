#ifndef TABFORM_DIALOG_SYSTEMDLL_WIN_H
#define TABFORM_DIALOG_SYSTEMDLL_WIN_H

#include <windows.h>

// A function of a system DLL that only some dialogs need (the common
// dialogs, the shell's folder picker, tooltips), loaded when first asked
// for, so that a dialog without them starts without loading those DLLs.
// The DLL is taken from the system folder only, never from the program's
// folder, which holds the user's files; it stays loaded.  Null when the
// DLL or the function cannot be had.
template <class FUNCTION>
FUNCTION SystemFunction(const wchar_t* dll, const char* name)
{
    HMODULE module = ::LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return nullptr;
    return reinterpret_cast<FUNCTION>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

#endif
