#ifndef TOOLS_TABCHECK_TABCHECK_MAIN_H
#define TOOLS_TABCHECK_TABCHECK_MAIN_H

// The checker's command, its arguments in UTF-8; its exit code.
int TabcheckMain(int argc, const char* const* argv);

#endif
