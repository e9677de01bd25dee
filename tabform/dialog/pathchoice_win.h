#ifndef TABFORM_DIALOG_PATHCHOICE_WIN_H
#define TABFORM_DIALOG_PATHCHOICE_WIN_H

#include <windows.h>

#include "tabform/items/dlgitem.h"

// Opens what `choice` asks for over `owner`: File Open, or the folder
// picker, starting at the path that the field shows; a path chosen goes
// into the field, Cancel leaves it.  False when nothing is asked.
bool ChoosePath(HWND owner, const PATHCHOICE& choice);

#endif
