#ifndef TABFORM_PROFILE_INILOCK_WIN_H
#define TABFORM_PROFILE_INILOCK_WIN_H

#include <windows.h>

#include <string>

// Makes the passes of all writers of one INI file come one after the
// other: a byte-range lock on the file itself, which every copy of the
// program reaches whatever path it takes to the file (another drive
// letter, a link, a long path), in another session, on another machine
// sharing the folder, or under Wine in another Wine server (Wine lays the
// lock on the Unix file).  The file itself and not a file beside it, so
// the lock needs nothing of its folder: it works in a folder that cannot
// be written or listed.  The locked byte lies far beyond any INI file's
// end, so the lock keeps no one from reading or writing the file.  A save
// that replaces the file by a rename leaves the lock on the file it
// replaced: a lock is held only once the path still names the locked file.
//
// While it waits, the thread's windows are kept painted and answer what is
// sent to them; input waits in the queue until the lock is held or the
// wait is over.
class INILOCK {
public:
    INILOCK() = default;
    ~INILOCK() { Release(); }
    INILOCK(const INILOCK&) = delete;
    INILOCK& operator=(const INILOCK&) = delete;

    // Opens the file `path` (UTF-8) and waits for its lock.  `creating`: a
    // missing file is made, empty, so it can be locked; without it, a
    // missing file gives 0 and no lock (nothing to read, nothing to
    // guard).  A file that cannot be written is opened for reading only.
    // 0 when held, else the system's error (ERROR_TIMEOUT when another
    // writer kept it for the whole wait).
    DWORD Acquire(const char* path, bool creating);
    void Release();

    // The locked file, open for reading and, when it can be, for writing;
    // INVALID_HANDLE_VALUE when there is none.
    HANDLE File() const { return file; }
    bool Writable() const { return writable; }

    // Locks the open file `newFile`, which no one else knows yet, and lets
    // the file locked so far go: the lock moves to the file that is to
    // replace it.  0, or the error (then nothing changed).
    DWORD MoveTo(HANDLE newFile);

    // Opens `path` as the lock opens its file (shared for all).
    static HANDLE Open(const std::wstring& path, DWORD access, DWORD disposition);

    // How long Acquire waits for a lock another writer keeps, in ms: short,
    // since the user is asked whether to wait longer.  Tests shorten it.
    static DWORD Wait();
    static void SetWait(DWORD ms);

private:
    DWORD AcquireOnce(const std::wstring& widePath, bool creating);

    HANDLE file = INVALID_HANDLE_VALUE;
    bool writable = false;
    bool locked = false;
};

#endif
