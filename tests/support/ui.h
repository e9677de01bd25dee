// Driving real programs from a test as a user would: start a program, find
// its windows and controls, type, press keys, click, read what the controls
// show, close, wait for the exit code, read files and pixels.
//
// Input is real input: key strokes and mouse events go through
// ::SendInput, mouse events at screen coordinates. Under Wine in Xvfb without a window manager this
// reaches the program as a user's input does, once its window is brought to the foreground (Wine
// keeps foreground and focus itself and lets another process set them); no posted-message fallback
// is needed. Only the close box is a posted WM_SYSCOMMAND: without a window manager there is no
// frame with a close box to click.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

// Calls `create`, a ::CreateProcess of the test's, and calls it again, three
// times in all, while it fails with ERROR_INTERNAL_ERROR: under Wine that
// means the new process's Unix side ended while Wine was setting it up,
// before the program's first instruction (seen when the machine is
// heavily loaded).  Every other failure is the start's answer at once, and
// the last error is that of the last call.
bool CreateProcessRetried(const std::function<BOOL()>& create);

// A started program; a program still running when its PROGRAM goes out of
// scope is terminated, so a failed test leaves no process behind.
class PROGRAM {
public:
    PROGRAM() = default;
    PROGRAM(const PROGRAM&) = delete;
    PROGRAM& operator=(const PROGRAM&) = delete;
    PROGRAM(PROGRAM&& other) noexcept;
    PROGRAM& operator=(PROGRAM&& other) noexcept;
    ~PROGRAM();

    bool Started() const { return process != nullptr; }
    DWORD Id() const { return processId; }
    HANDLE Handle() const { return process; }

    // Waits for the exit; true and the exit code in `code` when it came in time.
    bool WaitForExit(DWORD timeoutMs, DWORD* code = nullptr);
    void Terminate();

private:
    friend PROGRAM StartProgram(const std::string&, const std::string&, const std::string&);
    friend PROGRAM StartProgramWide(const std::wstring&, const std::wstring&, const std::wstring&);
    HANDLE process = nullptr;
    HANDLE thread = nullptr;
    DWORD processId = 0;
};

// Starts `exe` (a Windows path) with `arguments` in the directory `workDir`
// (empty: the test's own). Started() is false when it cannot be started.
// The File Open dialog's memory is forgotten first (ForgetFileDialogFolders).
PROGRAM StartProgram(const std::string& exe, const std::string& workDir = "",
                     const std::string& arguments = "");

// Starts `exe`, a path of any letters and length that the system can
// start a program from, with `arguments` (as the command line holds them,
// quotes included) in `workDir` (empty: the test's own directory).
PROGRAM StartProgramWide(const std::wstring& exe, const std::wstring& arguments = L"",
                         const std::wstring& workDir = L"");

// The File Open dialog remembers, per program, the folder it last chose a
// file in and opens there next time instead of in the working directory.
// The tests share one prefix, so that memory is wiped before a program
// starts and before a test opens the dialog in its own process.
void ForgetFileDialogFolders();

// A Unix path of the build turned into the path Wine gives it (drive Z:);
// a Windows path is returned with its slashes turned into backslashes.
std::string WindowsPath(const std::string& path);

// The first visible top-level window of process `processId` whose class
// and title equal `className` and `title` (null: any), polled until
// `timeoutMs` has passed; null when none appears. The class of dialog
// boxes is "#32770".
HWND WaitForWindow(DWORD processId, const char* className, const char* title,
                   DWORD timeoutMs = 10000);
// The visible top-level windows of a process, as they are now.
std::vector<HWND> TopLevelWindows(DWORD processId);
// Polls until `window` is gone; true when it went within the time.
bool WaitForWindowGone(HWND window, DWORD timeoutMs = 10000);

HWND Control(HWND dialog, int id);
// The file name field of a File Open dialog (the common dialog's own,
// with its name box).
HWND FileOpenNameField(HWND fileOpen);

// Polls `condition` until it holds or `timeoutMs` has passed; its last answer.
template <class CONDITION>
bool WaitUntil(CONDITION condition, DWORD timeoutMs = 5000)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start >= timeoutMs)
            return condition();
        ::Sleep(10);
    }
    return true;
}

// Lets the program that owns `window` handle what was sent to it: waits
// until its thread has handled the input and messages that came before and
// has repainted what they changed.
void Settle(HWND window);

// Brings the top-level window of `window` to the foreground.
void Activate(HWND window);

// Mouse, real input at screen coordinates: the middle of a control, or a
// point given in the client coordinates of a window.
void Click(HWND control);
void ClickAt(HWND window, int x, int y);
void DoubleClickAt(HWND window, int x, int y);
// Moves the pointer onto the middle of a control, no button pressed: a
// hand resting on it.
void Hover(HWND control);
// Clicks or double-clicks entry `index` of a list box, scrolled into view.
void ClickListEntry(HWND listBox, int index);
void DoubleClickListEntry(HWND listBox, int index);

// Keyboard, real input to the window that has the focus. TypeText first
// clicks `control` so that it has the focus, then types each character of
// `text` (ASCII) as its key strokes.
void TypeText(HWND control, const std::string& text);
// Types into whatever has the focus.
void TypeKeys(const std::string& text);
// Types `utf8`, letters of any language, into whatever has the focus: each
// character as a key stroke that carries it (KEYEVENTF_UNICODE), which the
// receiving thread turns into WM_CHAR, as an input method does.
void TypeLetters(const std::string& utf8);
// One key stroke (down and up) of a virtual key, e.g. VK_RETURN, VK_ESCAPE,
// VK_TAB, to the foreground window `window`.
void PressKey(HWND window, WORD virtualKey);
// One key stroke of a virtual key with Alt held down, e.g. 'F' for the
// menu with the mnemonic F, to the foreground window `window`.
void PressAltKey(HWND window, WORD virtualKey);
// One key stroke of a virtual key with Ctrl held down, and Shift too when
// `shift`, e.g. Ctrl+Tab, to the foreground window `window`.
void PressCtrlKey(HWND window, WORD virtualKey, bool shift = false);
// Letters of any language into whatever has the focus of the foreground
// window `window`: typed, each character a key stroke of its own as an
// input method gives it (KEYEVENTF_UNICODE), or pasted, put on the
// clipboard and taken with Ctrl+V.
void TypeUnicode(HWND window, const std::wstring& text);
void PasteText(HWND window, const std::wstring& text);
// Removes the whole text of a one-line edit control with key strokes:
// a click into it, Home, Shift+End, Delete.
void ClearEdit(HWND edit);

// The close box: the window's own close command (WM_SYSCOMMAND SC_CLOSE),
// which is what a click on the close box gives the window.
void CloseWithCloseBox(HWND window);

// What controls show.
std::string Text(HWND window);      // in the ANSI code page
std::string TextUtf8(HWND window);  // whatever its letters, in UTF-8
// The text the system keeps for the window (GetWindowTextW), without a
// message to it: a dialog's caption as set, whatever its procedure takes.
std::string WindowTextUtf8(HWND window);
int CheckState(HWND button);          // BST_UNCHECKED, BST_CHECKED, ...
int ListSelection(HWND listOrCombo);  // index, or -1
std::string ListEntry(HWND listOrCombo, int index);
std::string ListEntryUtf8(HWND listOrCombo, int index);
int ListCount(HWND listOrCombo);
bool IsShown(HWND window);  // visible, and its parents too
HWND FocusOf(HWND window);  // focus of the window's thread

// The colour of the pixel at (x, y) of the client area of `window`, read
// from the screen; CLR_INVALID when it cannot be read.
COLORREF Pixel(HWND window, int x, int y);
// Every pixel of the client area of `window`, row after row, as the screen
// shows it (0x00RRGGBB); empty when it cannot be read.
std::vector<DWORD> ClientPixels(HWND window);

// Files. A fresh, empty directory named `name` in the test's working
// directory; its full path.
std::string ScratchDirectory(const std::string& name);
// A fresh, empty directory named `name` in C:\quiet, a folder of the
// prefix's own drive that no other test writes in, so that no folder on its
// way changes while the test runs.  Wine's folder picker finds the folder
// it is to open on by comparing the item ids of the folders on the way,
// which hold each folder's time of change, with those of the folders it
// lists: one changed in between by a test beside (the build folders
// change all the time) and the picker opens on a folder higher up.
std::string QuietDirectory(const std::string& name);
bool WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);  // empty when missing
bool FileExists(const std::string& path);
bool CopyOneFile(const std::string& from, const std::string& to);
// A file by a wide path, of any letters (and, in its "\\?\" form, length):
// written with `bytes` as they are, or looked up.
bool WriteFileWide(const std::wstring& path, const std::string& bytes);
bool ExistsWide(const std::wstring& path);

// Texts between UTF-16 and UTF-8.
std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

// The value stored under `key` in `section` of an INI file, as the
// private-profile functions read it; `missing` when the key is absent.
std::string IniValue(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& missing = "<absent>");
// The text after "key=" on the line of `key` in the text of an INI file,
// as written there, quotes and blanks included; "<absent>" without one.
std::string RawIniValue(const std::string& fileText, const std::string& key);

}  // namespace ui
