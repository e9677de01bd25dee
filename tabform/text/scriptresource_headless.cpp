#include "tabform/text/scriptsource.h"

// A system without a window system has no module resources: no text.
DYNSTR* ReadScriptResource(HINSTANCE, const char*, const char*)
{
    return nullptr;
}
