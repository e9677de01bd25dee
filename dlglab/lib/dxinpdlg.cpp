// string_dialog: the text prompt over a caller's buffer.
#include "dlglab/dxinpdlg.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "dlglab/dxdlg.h"

int string_dialog(HWND parent, const char* caption, const char* name, int length, char* buffer)
{
    // The buffer holds at least its terminator; the prompt starts from at
    // most 80 characters of it.
    if (length < 1)
        return 0;
    char initial_text[81] = {};
    std::strncpy(initial_text, buffer, length < 80 ? length : 80);
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "Enter new %s:", name);

    std::unique_ptr<tinput_dialog> dialog(new tinput_dialog(parent, caption, prompt, initial_text));
    if (!dialog->exec_dialog())
        return 0;
    std::strncpy(buffer, dialog->text, length);
    buffer[length - 1] = '\0';
    return 1;
}
