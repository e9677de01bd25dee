#ifndef TABFORM_TEXT_SCRIPTSOURCE_H
#define TABFORM_TEXT_SCRIPTSOURCE_H

#include <cstdint>

#include "tabform/text/dynstr.h"
#include "tabform/text/scriptencoding.h"
#include "win16/handles.h"

// How reading a script came out, so that a script that gives no text can
// be told from one that gives no definition, and each by its cause.
enum READOUTCOME : int16_t {
    READ_DONE,        // the text was read (it may still be empty)
    READ_MISSING,     // no such file (a folder or a device is none), or no such resource
    READ_TOO_LARGE,   // 32,767 bytes or more, or more text than that in the ANSI code page
    READ_UNREADABLE,  // the file is there but could not be opened or read
    READ_NO_MEMORY,
};

struct SCRIPTREAD {
    READOUTCOME outcome;
    SCRIPTENCODING encoding;  // what the file was read as
};

// Where a script comes from.  Each gives the normalised text as a new string
// (owned by the caller), or null when there is no text, and says in `read`
// how the reading came out.

// The file at `path` (UTF-8), read once, decoded into the ANSI code page
// when it is in UTF-8 or UTF-16.
DYNSTR* ReadScriptFile(const char* path, SCRIPTREAD& read);

// The resource `name` of type `type` in module `instance`, in the ANSI code
// page.
DYNSTR* ReadScriptResource(HINSTANCE instance, const char* name, const char* type,
                           SCRIPTREAD& read);

#endif
