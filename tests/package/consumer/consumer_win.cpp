// Asks for a greeting with the library's text prompt and writes what the
// prompt hands back to "entered.txt" in the working directory.  Exit code:
// the prompt's result, 1 after OK.
#include <windows.h>

#include <cstdio>

// Every module header, as the installed package lays them out.
#include <dlglab/dxcomdlg.h>
#include <dlglab/dxdatobj.h>
#include <dlglab/dxdlg.h>
#include <dlglab/dxinpdlg.h>
#include <dlglab/dxlstdlg.h>
#include <dlglab/dxobjlst.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    gdlg_instance = instance;
    char greeting[40] = "hello";
    const int confirmed =
        string_dialog(nullptr, "Package Consumer", "greeting", sizeof greeting, greeting);
    if (FILE* entered = std::fopen("entered.txt", "w")) {
        std::fputs(greeting, entered);
        std::fclose(entered);
    }
    return confirmed;
}
