#ifndef TABFORM_MAIN_NOTSHOWN_WIN_H
#define TABFORM_MAIN_NOTSHOWN_WIN_H

#include <cstdint>

// Tells the user in one message box, captioned with the program's name,
// why the dialog `dialogName` of the script `scriptPath` (UTF-8) was not
// shown, RunDialog having given `result` (2 to 5); a null `scriptPath`
// tells that the program's own path, and so the script's, could not be
// had.  It points to the script checker.
void TellNotShown(const char* scriptPath, const char* dialogName, int16_t result);

#endif
