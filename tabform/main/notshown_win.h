#ifndef TABFORM_MAIN_NOTSHOWN_WIN_H
#define TABFORM_MAIN_NOTSHOWN_WIN_H

#include <cstdint>

// Tells the user in one message box, captioned with the program's name,
// why the dialog `dialogName` of the script `scriptPath` (UTF-8, the path
// read) was not shown, RunDialog having given `result` (2 to 5); a null
// `scriptPath` tells that the program's own path, and so the script's,
// could not be had.  `givenAs` is the script as the command line named it
// (null: the script beside the program): the message names it so, with
// the path read beside it when that differs.  It points to the script
// checker.
void TellNotShown(const char* scriptPath, const char* givenAs, const char* dialogName,
                  int16_t result);

#endif
