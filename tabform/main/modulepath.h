#ifndef TABFORM_MAIN_MODULEPATH_H
#define TABFORM_MAIN_MODULEPATH_H

#include "tabform/text/dynstr.h"

// Cuts the full path of the program file to its directory: the text ends
// before the last backslash or colon, which is removed too, so
// "C:\FORMS\TABFORM.EXE" becomes "C:\FORMS" and "D:\TABFORM.EXE" "D:".
// A path with neither (the system never gives one) becomes ".", the
// current directory.
void CutToDirectory(DYNSTR& path);

#endif
