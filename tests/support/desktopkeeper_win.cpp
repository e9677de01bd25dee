// Keeps the desktop of a Wine prefix open while tests run in it.  Wine
// closes a desktop a second after the last program using it has ended,
// and the next program that needs one starts it again as a child of its
// own: the new desktop inherits every handle that program was given to
// inherit (a test's output file, held open until the Wine server ends)
// and the start takes longer.  A message-only window makes this program a
// user of the desktop without showing anything or taking the foreground;
// it runs until its Wine server is stopped.
//
// Its command line names a file that it makes once it holds the desktop:
// the one who started it waits for that.  Until then the desktop may
// close, and a program started meanwhile on another display (scripts/run.sh
// shows one on a virtual display of its own) would start it again there;
// once that display is gone, every later program of the prefix fails with
// an X error on the desktop's windows.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR readyFile, int)
{
    ::GetDesktopWindow();
    if (!::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
        return 1;
    if (*readyFile) {
        HANDLE ready = ::CreateFileA(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ready != INVALID_HANDLE_VALUE)
            ::CloseHandle(ready);
    }
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&message);
    return 0;
}
