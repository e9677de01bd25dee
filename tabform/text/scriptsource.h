#ifndef TABFORM_TEXT_SCRIPTSOURCE_H
#define TABFORM_TEXT_SCRIPTSOURCE_H

#include <cstddef>
#include <cstdint>

#include "tabform/text/dynstr.h"
#include "tabform/text/normalise.h"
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

// Told what the reading of a script file makes of its bytes, for a checker
// to report it: the file's text in the ANSI code page as decoded, before
// the byte rules of normalise.h drop its carriage returns and end it at a
// NUL or Ctrl-Z; each character of it put as '?' (its offset is into that
// text, told before the text); and where each line of the normalised text
// begins.  Told nothing when no bytes were read.
class READWATCH : public DECODEWATCH, public LINEORIGINS {
public:
    virtual void Decoded(const char* text, std::size_t length) = 0;

protected:
    ~READWATCH() = default;
};

// Where a script comes from.  Each gives the normalised text as a new string
// (owned by the caller), or null when there is no text, and says in `read`
// how the reading came out.

// The file at `path` (UTF-8), read once, decoded into the ANSI code page
// when it is in UTF-8 or UTF-16; `watch` (may be null) is told of it.
DYNSTR* ReadScriptFile(const char* path, SCRIPTREAD& read, READWATCH* watch = nullptr);

// The resource `name` of type `type` in module `instance`, in the ANSI code
// page.
DYNSTR* ReadScriptResource(HINSTANCE instance, const char* name, const char* type,
                           SCRIPTREAD& read);

#endif
