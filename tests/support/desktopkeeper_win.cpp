// Keeps the desktop of a Wine prefix open while tests run in it.  Wine
// closes a desktop a second after the last program using it has ended,
// and the next program that needs one starts it again as a child of its
// own: the new desktop inherits every handle that program was given to
// inherit (a test's output file, held open until the Wine server ends)
// and the start takes longer.  A message-only window makes this program a
// user of the desktop without showing anything or taking the foreground;
// it runs until its Wine server is stopped.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (!::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
        return 1;
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&message);
    return 0;
}
