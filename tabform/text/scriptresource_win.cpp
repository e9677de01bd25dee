#include "tabform/text/scriptsource.h"

#include <windows.h>

#include "tabform/text/normalise.h"

// The data of a Win32 resource carries no terminator of its own, so its size
// is taken from the resource; a NUL byte within it still ends the text.  The
// data stays mapped with the module: there is nothing to unlock or free.
DYNSTR* ReadScriptResource(HINSTANCE instance, const char* name, const char* type, SCRIPTREAD& read)
{
    read = {READ_MISSING, ENCODING_ANSI};
    HRSRC found = ::FindResourceA(instance, name, type);
    if (!found)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(instance, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return nullptr;
    DYNSTR* text =
        NormaliseBytes(static_cast<const char*>(data), ::SizeofResource(instance, found));
    read.outcome = text ? READ_DONE : READ_NO_MEMORY;
    return text;
}
