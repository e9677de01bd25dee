#ifndef TABFORM_TEXT_SCRIPTSOURCE_H
#define TABFORM_TEXT_SCRIPTSOURCE_H

#include "tabform/text/dynstr.h"
#include "win16/handles.h"

// Where a script comes from.  Each gives the normalised text as a new string
// (owned by the caller), or null when there is no text.

// The file at `path`, read once in text mode.
DYNSTR* ReadScriptFile(const char* path);

// The resource `name` of type `type` in module `instance`.
DYNSTR* ReadScriptResource(HINSTANCE instance, const char* name, const char* type);

#endif
