#ifndef TABFORM_MAIN_MODULEPATH_H
#define TABFORM_MAIN_MODULEPATH_H

#include <cstdint>

#include "tabform/text/dynstr.h"
#include "tabform/text/readgrowing.h"

// Cuts the full path of the program file to its directory: the text ends
// before the last backslash or colon, which is removed too, so
// "C:\FORMS\TABFORM.EXE" becomes "C:\FORMS" and "D:\TABFORM.EXE" "D:".
// A path with neither (the system never gives one) becomes ".", the
// current directory.
void CutToDirectory(DYNSTR& path);

// The program file's directory, from the whole path the system gives for
// it through `read(buffer, room)`, which copies at most `room` characters
// and returns the count (`room` itself when the path was cut, 0 when it
// failed), as GetModuleFileName does.  The room starts at 300 characters
// and doubles while the path does not fit, up to the largest 16-bit size
// (a cut path fills the whole room, so ReadGrowing's test does not apply).
// A cut path would name a folder above the program's, so false when the
// whole path cannot be had.
template <class READ>
bool ProgramDirectory(DYNSTR& directory, READ read)
{
    const int16_t firstRoom = 300;
    for (int16_t room = firstRoom;; room = DoubledReadSize(room)) {
        DYNSTR path(room);
        // Only a block that holds the whole room is handed to the system.
        if (path.Capacity() < static_cast<uint16_t>(room))
            return false;
        const uint32_t length = read(path.Chars(), room);
        if (length == 0)
            return false;
        if (length < static_cast<uint32_t>(room)) {
            CutToDirectory(path);
            directory.Assign(path);
            return directory.Length() == path.Length();
        }
        if (room == INT16_MAX)
            return false;
    }
}

#endif
