#include "tabform/text/scriptsource.h"

// A system without a window system has no module resources: no text.
DYNSTR* ReadScriptResource(HINSTANCE, const char*, const char*, SCRIPTREAD& read)
{
    read = {READ_MISSING, ENCODING_ANSI};
    return nullptr;
}
