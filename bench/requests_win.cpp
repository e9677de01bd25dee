// One start of a program up to its dialog ready, marked in the log of a
// Wine server that logs every request (bench/run.sh starts one for it):
// once the dialog is ready this creates an event named "bench-ready-T",
// T the program's main thread id as the log writes it (four hex digits),
// prints T and cancels the dialog.  The requests of that thread before the
// event are those of its start.
//
//   bench_requests EXE ARGUMENT DIRECTORY     ("" for no argument)
#include <windows.h>

#include <cstdio>

#include "bench/readystart.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_requests EXE ARGUMENT DIRECTORY\n");
        return 2;
    }
    READYSTART start = StartToReadyDialog(argv[1], argv[2], argv[3]);
    if (!start.dialog) {
        std::fprintf(stderr, "%s opened no dialog\n", argv[1]);
        EndStart(start);
        return 1;
    }
    char thread[8], marker[32];
    std::snprintf(thread, sizeof thread, "%04lx", start.process.dwThreadId);
    std::snprintf(marker, sizeof marker, "bench-ready-%s", thread);
    HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, marker);
    EndStart(start);
    if (event)
        ::CloseHandle(event);
    std::printf("%s\n", thread);
    return 0;
}
