#ifndef TABFORM_DIALOG_NEARMISS_H
#define TABFORM_DIALOG_NEARMISS_H

#include "tabform/text/linestr.h"
#include "tabform/text/scripttext.h"

// For a script in which no DIALOG line names `dialogName`: the first line
// that would, were its keyword, its VAR key and the name compared with
// letter case ignored and without the blanks around them (`dialog|VAR=Tabform`,
// `DIALOG |VAR=TABFORM`), copied into `line`; false when there is none.
// The script is read from its start and left at its end.
bool FindNearMiss(SCRIPTTEXT& script, const char* dialogName, LINESTR& line);

#endif
