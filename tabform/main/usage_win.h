#ifndef TABFORM_MAIN_USAGE_WIN_H
#define TABFORM_MAIN_USAGE_WIN_H

// Shows the command line's usage in one message box captioned with the
// program's name: asked for (`problem` null), or after `problem` (UTF-8),
// what was not understood.
void TellUsage(const char* problem);

#endif
