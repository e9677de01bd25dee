// The 3-D control library calls of Win16.
//
// On Win16 a program registered with CTL3D so that its dialogs got sculpted
// controls.  Win32 draws every control in 3-D itself, so the calls keep
// their place in the program's start-up and shutdown and report success.
#pragma once

#include "win16/handles.h"

int Ctl3dRegister(HINSTANCE instance);
int Ctl3dAutoSubclass(HINSTANCE instance);
int Ctl3dUnregister(HINSTANCE instance);
