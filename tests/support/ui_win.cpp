/*
 * Starts programs, drives their windows with injected mouse and keyboard input, and reads back
 * what they show. The input helpers that are given a window bring its top-level window to the
 * front, send events to the system's input queue and then call Settle, which waits until the
 * program has handled them and repainted; Hover leaves out the first step. Injected keys go to
 * whatever has the focus, so activation or a click has to come before them. State is read through
 * window messages, thread information or screen pixels, as the windows belong to another process.
 * The rest prepares and checks files, and converts text between UTF-16 and UTF-8.
 */
#include "tests/support/ui.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace ui {

// ---------------------------------------------------------------- programs

PROGRAM::PROGRAM(PROGRAM&& other) noexcept
{
    *this = std::move(other);
}

// The program held so far is ended before the new one is taken over. The source is emptied, as
// otherwise its destructor would end the process just handed on. The move constructor comes
// through here too, so the members must already be null at that point.
PROGRAM& PROGRAM::operator=(PROGRAM&& other) noexcept
{
    if (this != &other) {
        Terminate();
        process = other.process;
        thread = other.thread;
        processId = other.processId;
        other.process = other.thread = nullptr;
        other.processId = 0;
    }
    return *this;
}

PROGRAM::~PROGRAM()
{
    Terminate();
}

// Returns false without a program, on a timeout and on a failed wait, and then leaves *code as it
// was. The handles stay open until Terminate.
bool PROGRAM::WaitForExit(DWORD timeoutMs, DWORD* code)
{
    if (!process || ::WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0)
        return false;
    if (code)
        ::GetExitCodeProcess(process, code);
    return true;
}

// Ends the process if it still runs and gives up both handles. The members are null afterwards, so
// a second call, such as the destructor's, does nothing.
void PROGRAM::Terminate()
{
    if (process) {
        // A wait of 0 ms just asks whether the process still runs. TerminateProcess returns before
        // the process is gone, hence the second wait of up to 5 seconds, so that files it held are
        // normally released when this returns.
        if (::WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process, 0xDEAD);
            ::WaitForSingleObject(process, 5000);
        }
        ::CloseHandle(process);
    }
    if (thread)
        ::CloseHandle(thread);
    process = thread = nullptr;
    processId = 0;
}

// The common file dialogs remember the folders last used under this key. Without removing it, the
// folder a dialog opens in would depend on earlier runs. It belongs to the current user, so
// programs already running share it.
void ForgetFileDialogFolders()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER,
                     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32");
}

// `create` must leave its error in GetLastError when it returns FALSE. After a final failure
// nothing is printed, so that the caller can still read this error.
bool CreateProcessRetried(const std::function<BOOL()>& create)
{
    const int ATTEMPTS = 3;
    for (int attempt = 1;; ++attempt) {
        if (create())
            return true;
        const DWORD error = ::GetLastError();
        // The limit is tested after the attempt: with three internal errors, attempts 1 and 2 go
        // round again and attempt 3 returns false.
        if (error != ERROR_INTERNAL_ERROR || attempt == ATTEMPTS)
            return false;
        std::fprintf(stderr, "ui: the start of a program failed in Wine (error %lu); again\n",
                     static_cast<unsigned long>(error));
    }
}

// When the start fails, the returned PROGRAM holds no process, so callers check Started() before
// using it.
PROGRAM StartProgram(const std::string& exe, const std::string& workDir,
                     const std::string& arguments)
{
    ForgetFileDialogFolders();
    PROGRAM program;
    // The quotes keep a path with spaces together as one argument. `arguments` is appended as it
    // stands, so the caller quotes what needs it there.
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessRetried([&] {
            return ::CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                                    nullptr, workDir.empty() ? nullptr : workDir.c_str(), &startup,
                                    &info);
        })) {
        // From here on `program` owns both handles, and Terminate closes them.
        program.process = info.hProcess;
        program.thread = info.hThread;
        program.processId = info.dwProcessId;
    }
    return program;
}

// Takes `arguments` before `workDir`, the other way round from StartProgram. Both are strings, so
// the compiler does not notice a swap.
PROGRAM StartProgramWide(const std::wstring& exe, const std::wstring& arguments,
                         const std::wstring& workDir)
{
    ForgetFileDialogFolders();
    PROGRAM program;
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command line, so it must be given a modifiable buffer and
    // not c_str(). An empty `workDir` becomes null, which lets the program inherit the current
    // directory of the caller.
    if (CreateProcessRetried([&] {
            return ::CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                                    nullptr, workDir.empty() ? nullptr : workDir.c_str(), &startup,
                                    &info);
        })) {
        program.process = info.hProcess;
        program.thread = info.hThread;
        program.processId = info.dwProcessId;
    }
    return program;
}

// Wine shows the root of the Unix file system as drive Z:, so "/tmp/a" becomes "Z:\tmp\a". A
// relative path, or one with a drive letter, just has its slashes turned.
std::string WindowsPath(const std::string& path)
{
    std::string result = path;
    for (char& c : result)
        if (c == '/')
            c = '\\';
    if (!path.empty() && path[0] == '/')
        result = "Z:" + result;
    return result;
}

// ----------------------------------------------------------------- windows

namespace {

struct WINDOWSEARCH {
    DWORD processId;
    std::vector<HWND> found;
};

// Returns TRUE for windows of other processes too, since FALSE would end the enumeration.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<WINDOWSEARCH*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && ::IsWindowVisible(window))
        search->found.push_back(window);
    return TRUE;
}

std::string ClassOf(HWND window)
{
    char name[256] = "";
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId)
{
    WINDOWSEARCH search{processId, {}};
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A null `className` or `title` matches any window. The windows are looked at before the time is
// checked, so even a timeout of 0 gets one look. Returns null when the time runs out.
HWND WaitForWindow(DWORD processId, const char* className, const char* title, DWORD timeoutMs)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    const DWORD start = ::GetTickCount();
    do {
        for (HWND window : TopLevelWindows(processId)) {
            if (className && ClassOf(window) != className)
                continue;
            if (title && Text(window) != title)
                continue;
            // A window can be visible before it has painted or finished its start-up work, so the
            // caller gets it once it has settled.
            Settle(window);
            return window;
        }
        ::Sleep(10);
    } while (::GetTickCount() - start < timeoutMs);
    return nullptr;
}

// Waits for the window to be destroyed; one that is merely hidden still counts as being there.
bool WaitForWindowGone(HWND window, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (::IsWindow(window)) {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(10);
    }
    return true;
}

HWND Control(HWND dialog, int id)
{
    return ::GetDlgItem(dialog, id);
}

// The name field lies three levels down: the ComboBoxEx32 holds a ComboBox, which holds the Edit
// that takes the text.
HWND FileOpenNameField(HWND fileOpen)
{
    HWND box = ::FindWindowExA(fileOpen, nullptr, "ComboBoxEx32", nullptr);
    return ::FindWindowExA(::FindWindowExA(box, nullptr, "ComboBox", nullptr), nullptr, "Edit",
                           nullptr);
}

namespace {

// Without a rectangle, GetUpdateRect just tells whether anything waits to be painted, and its
// FALSE keeps it from erasing the background. The bool behind `lParam` is set and never cleared,
// and the return value ends the enumeration at the first find.
BOOL CALLBACK FindUnpainted(HWND window, LPARAM lParam)
{
    if (::IsWindowVisible(window) && ::GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

// EnumThreadWindows yields top-level windows, so their children are walked here; EnumChildWindows
// itself goes down to the deepest level. The children of a hidden window are passed over.
BOOL CALLBACK FindUnpaintedTree(HWND window, LPARAM lParam)
{
    FindUnpainted(window, lParam);
    if (!*reinterpret_cast<bool*>(lParam) && ::IsWindowVisible(window))
        ::EnumChildWindows(window, FindUnpainted, lParam);
    return !*reinterpret_cast<bool*>(lParam);
}

// Whether a visible window of `thread`, top-level or inside one, still
// waits to be painted.
bool WaitsForPaint(DWORD thread)
{
    bool unpainted = false;
    ::EnumThreadWindows(thread, FindUnpaintedTree, reinterpret_cast<LPARAM>(&unpainted));
    return unpainted;
}

}  // namespace

void Settle(HWND window)
{
    // A thread is given WM_PAINT only once no sent, posted or input message
    // waits for it.  One pixel of the window is marked for repainting after
    // the program has answered a message; once no window of its thread
    // waits for paint, everything that came before has been handled and
    // the repaints it caused are done as well.
    //
    // A window that turns its redrawing off (WM_SETREDRAW) drops what waits
    // to be painted, the marked pixel too, and is not visible until it
    // turns it on again at the end of what it does then.  So the program
    // is asked again once it has painted, which it answers only after such
    // work: if it is not visible then, or has more to paint, it is waited
    // for and settled again; one that stays hidden is left as it is.
    HWND top = ::GetAncestor(window, GA_ROOT);
    // The window may have been destroyed by the very input that is being waited for, for example a
    // click that closes a dialog.
    if (!top)
        return;
    const DWORD thread = ::GetWindowThreadProcessId(top, nullptr);
    // The answer itself does not matter, only that one comes: the program can give it once its
    // thread is back to handling messages. A hung or vanished window yields false instead of
    // blocking the test.
    auto answers = [&] {
        DWORD_PTR ignored = 0;
        return ::SendMessageTimeoutA(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &ignored) != 0;
    };
    // Waits up to a second for the window to be visible or gone; the second IsWindow turns "gone"
    // into false.
    auto shown = [&] {
        return WaitUntil([&] { return !::IsWindow(top) || ::IsWindowVisible(top); }, 1000)
               && ::IsWindow(top);
    };
    if (!answers() || !shown())
        return;
    // The limit keeps a program that repaints all the time, such as one with an animation, from
    // holding the test forever.
    for (int round = 0; round < 10; ++round) {
        RECT corner = {0, 0, 1, 1};
        ::RedrawWindow(top, &corner, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        // The result can be ignored, because the condition below asks again whether paint is still
        // waiting.
        WaitUntil([&] { return !::IsWindow(top) || !WaitsForPaint(thread); }, 3000);
        if (!answers() || !shown() || !WaitsForPaint(thread))
            return;
    }
}

void Activate(HWND window)
{
    // The foreground window is a top-level window, so a control has to be replaced by its root
    // before the comparison.
    HWND top = ::GetAncestor(window, GA_ROOT);
    if (::GetForegroundWindow() != top) {
        ::SetForegroundWindow(top);
        // Input sent right after this must find the activation, and the focus change that comes
        // with it, already handled.
        Settle(top);
    }
}

// ------------------------------------------------------------------- mouse

namespace {

// One mouse event at `point` of the screen.  The position travels with the
// event: a pointer placed first with ::SetCursorPos can be moved back by
// the program's X11 driver, which may still hold the motion of an earlier
// placement.
void SendMouse(DWORD flags, POINT point)
{
    // On a screen 1000 wide, x = 1 becomes (65536 + 999) / 1000 = 66, and 66 * 1000 / 65536 gives
    // 1 again. Rounded down it would be 65, which maps back to pixel 0.
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // 0 ... 65535 across the screen, rounded up so that it maps back onto
    // the same pixel.
    input.mi.dx = static_cast<LONG>((point.x * 65536LL + width - 1) / width);
    // The LL makes the product 64 bits wide; in 32 bits it would overflow from coordinate 32768
    // on.
    input.mi.dy = static_cast<LONG>((point.y * 65536LL + height - 1) / height);
    // The move flags go with every event, so `flags` of 0 is a plain move, and a button event
    // carries its own position.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

POINT OnScreen(HWND window, int x, int y)
{
    POINT point = {x, y};
    ::ClientToScreen(window, &point);
    return point;
}

// The pointer arrives before the button goes down, as it does with a real mouse. Activating and
// settling are left to the callers.
void ClickOnce(POINT point)
{
    SendMouse(0, point);
    SendMouse(MOUSEEVENTF_LEFTDOWN, point);
    SendMouse(MOUSEEVENTF_LEFTUP, point);
}

}  // namespace

void ClickAt(HWND window, int x, int y)
{
    Activate(window);
    // The screen position is worked out after activation, so it holds even if the window moved
    // while it came to the front.
    ClickOnce(OnScreen(window, x, y));
    Settle(window);
}

void DoubleClickAt(HWND window, int x, int y)
{
    Activate(window);
    const POINT point = OnScreen(window, x, y);
    // Nothing may wait between the two clicks: a Settle here could exceed the system's
    // double-click time, and the program would see two single clicks. Both use the same point, as
    // the distance counts as well.
    ClickOnce(point);
    ClickOnce(point);
    Settle(window);
}

namespace {

// The middle of a control's client area, in its client coordinates.
POINT Middle(HWND control)
{
    RECT client;
    ::GetClientRect(control, &client);
    // A client area of 100 by 21 gives (50, 10).
    return {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

}  // namespace

void Click(HWND control)
{
    const POINT middle = Middle(control);
    ClickAt(control, middle.x, middle.y);
}

// Does not activate the window, so the foreground and the focus stay as they are. The move reaches
// whatever window is visible at that point.
void Hover(HWND control)
{
    const POINT middle = Middle(control);
    SendMouse(0, OnScreen(control, middle.x, middle.y));
    Settle(control);
}

namespace {

// Where entry `index` of a list box is, once scrolled into view; false
// when the list box has no such entry.
bool ListEntryPoint(HWND listBox, int index, POINT& point)
{
    ::SendMessageA(listBox, LB_SETTOPINDEX, index, 0);
    RECT entry;
    // The system carries the rectangle of this message across the process boundary, so a local
    // address can be passed. The entry is scrolled to first, because its rectangle depends on the
    // scroll position.
    if (::SendMessageA(listBox, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&entry)) == LB_ERR)
        return false;
    point = {entry.left + 4, (entry.top + entry.bottom) / 2};
    return true;
}

}  // namespace

// An index the list box does not have leads to no click and no error; the caller notices by the
// missing effect.
void ClickListEntry(HWND listBox, int index)
{
    POINT point;
    if (ListEntryPoint(listBox, index, point))
        ClickAt(listBox, point.x, point.y);
}

void DoubleClickListEntry(HWND listBox, int index)
{
    POINT point;
    if (ListEntryPoint(listBox, index, point))
        DoubleClickAt(listBox, point.x, point.y);
}

// ---------------------------------------------------------------- keyboard

namespace {

void SendKey(WORD virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // Programs can read the scan code from the key message, so it is filled in as a keyboard would
    // do it.
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

// Shift goes down before the key and up after it; left down, it would change all later input.
void Stroke(WORD virtualKey, bool shift)
{
    if (shift)
        SendKey(VK_SHIFT, false);
    SendKey(virtualKey, false);
    SendKey(virtualKey, true);
    if (shift)
        SendKey(VK_SHIFT, true);
}

}  // namespace

void TypeKeys(const std::string& text)
{
    for (char c : text) {
        // The low byte is the key and bit 0 of the high byte stands for Shift. On a US layout 'A'
        // gives 0x0141, key 0x41 with Shift, and 'a' gives 0x0041. A character the layout has no
        // key for gives -1 and is left out.
        const SHORT key = ::VkKeyScanA(c);
        if (key == -1)
            continue;
        Stroke(LOBYTE(key), (HIBYTE(key) & 1) != 0);
    }
    // No window was passed in, so the one that had the input is taken to be the foreground window.
    HWND focus = ::GetForegroundWindow();
    if (focus)
        Settle(focus);
}

// Sends the characters themselves instead of keys, so letters missing from the keyboard layout
// arrive too. Nothing is activated: the text goes to the current focus.
void TypeLetters(const std::string& utf8)
{
    const std::wstring wide = FromUtf8(utf8);
    for (wchar_t unit : wide) {
        // One press and one release per UTF-16 unit, so a character outside the basic plane goes
        // out as its two surrogates. The virtual key stays 0, as KEYEVENTF_UNICODE requires.
        INPUT strokes[2] = {};
        for (int up = 0; up < 2; ++up) {
            strokes[up].type = INPUT_KEYBOARD;
            strokes[up].ki.wScan = static_cast<WORD>(unit);
            strokes[up].ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
        }
        ::SendInput(2, strokes, sizeof strokes[0]);
    }
    HWND focus = ::GetForegroundWindow();
    if (focus)
        Settle(focus);
}

// The click gives the control the focus. Text already there is kept, and the new text goes in
// where the click put the caret; ClearEdit empties the field first if that is wanted.
void TypeText(HWND control, const std::string& text)
{
    Click(control);
    TypeKeys(text);
    Settle(control);
}

// `window` decides which top-level window comes to the front; the key itself goes to the control
// with the focus there. That is why a dialog can be passed for Tab or Enter.
void PressKey(HWND window, WORD virtualKey)
{
    Activate(window);
    Stroke(virtualKey, false);
    Settle(window);
}

void PressAltKey(HWND window, WORD virtualKey)
{
    Activate(window);
    // Alt stays down around the whole stroke, so the program sees the key as a system key, as for
    // a menu mnemonic.
    SendKey(VK_MENU, false);
    Stroke(virtualKey, false);
    SendKey(VK_MENU, true);
    Settle(window);
}

void PressCtrlKey(HWND window, WORD virtualKey, bool shift)
{
    Activate(window);
    SendKey(VK_CONTROL, false);
    Stroke(virtualKey, shift);
    SendKey(VK_CONTROL, true);
    Settle(window);
}

// Like TypeLetters, but brings `window` to the front first and takes UTF-16.
void TypeUnicode(HWND window, const std::wstring& text)
{
    Activate(window);
    for (wchar_t c : text) {
        INPUT input[2] = {};
        for (INPUT& stroke : input) {
            stroke.type = INPUT_KEYBOARD;
            stroke.ki.wScan = static_cast<WORD>(c);
            stroke.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof input[0]);
    }
    Settle(window);
}

// Replaces what the clipboard held, then pastes with Ctrl+V into the control that has the focus.
// If the clipboard cannot be opened, nothing is pasted and no error is reported.
void PasteText(HWND window, const std::wstring& text)
{
    // The terminating zero is counted, as CF_UNICODETEXT needs it: "abc" takes 4 * 2 = 8 bytes.
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return;
    std::memcpy(::GlobalLock(block), text.c_str(), size);
    ::GlobalUnlock(block);
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(block);
        return;
    }
    ::EmptyClipboard();
    // Once this succeeds the system owns the block, and it must not be freed here; after a failure
    // it is still ours.
    if (!::SetClipboardData(CF_UNICODETEXT, block))
        ::GlobalFree(block);
    ::CloseClipboard();
    PressCtrlKey(window, 'V');
}

// Home and then Shift+End select the line with the caret, and Delete removes it. In an edit of
// several lines the others stay.
void ClearEdit(HWND edit)
{
    Click(edit);
    Stroke(VK_HOME, false);
    Stroke(VK_END, true);
    Stroke(VK_DELETE, false);
    Settle(edit);
}

// Posted and not sent: sending would block until the program has finished closing, including any
// question it asks on the way.
void CloseWithCloseBox(HWND window)
{
    ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle(window);
}

// ------------------------------------------------------------ control state

std::string Text(HWND window)
{
    // WM_GETTEXT rather than GetWindowText: the latter does not ask windows
    // of other processes for their text.
    const LRESULT length = ::SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // One more than the length, for the terminating zero. The text is then cut to the count really
    // copied, as it may have changed between the two messages.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got =
        ::SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(got));
    return text;
}

std::string TextUtf8(HWND window)
{
    const LRESULT length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got =
        ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return Utf8(text);
}

// Unlike Text, this reads the title the system keeps for the window and does not ask the other
// process. It therefore suits the captions of top-level windows, not the contents of edit
// controls.
std::string WindowTextUtf8(HWND window)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return Utf8(text);
}

int CheckState(HWND button)
{
    return static_cast<int>(::SendMessageA(button, BM_GETCHECK, 0, 0));
}

namespace {

// The list and combo messages have different numbers, so the readers below choose by class.
// Whatever is not exactly a "ComboBox" is treated as a list box.
bool IsComboBox(HWND window)
{
    return ClassOf(window) == "ComboBox";
}

}  // namespace

// Counts from 0 and gives -1 when nothing is selected, the value of both LB_ERR and CB_ERR.
int ListSelection(HWND listOrCombo)
{
    return static_cast<int>(
        ::SendMessageA(listOrCombo, IsComboBox(listOrCombo) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

int ListCount(HWND listOrCombo)
{
    return static_cast<int>(
        ::SendMessageA(listOrCombo, IsComboBox(listOrCombo) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

namespace {

std::wstring ListEntryWide(HWND listOrCombo, int index)
{
    // Asked for in UTF-16: Wine hands the ANSI form of these two messages
    // across a process boundary as UTF-16 all the same.
    const bool combo = IsComboBox(listOrCombo);
    const LRESULT length =
        ::SendMessageW(listOrCombo, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
    // An index that does not exist gives a negative length. The result is then empty, just as for
    // an entry without text, so ListCount is needed to tell them apart.
    if (length < 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got = ::SendMessageW(listOrCombo, combo ? CB_GETLBTEXT : LB_GETTEXT, index,
                                       reinterpret_cast<LPARAM>(&wide[0]));
    wide.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return wide;
}

}  // namespace

std::string ListEntry(HWND listOrCombo, int index)
{
    const std::wstring wide = ListEntryWide(listOrCombo, index);
    // Leaves room for two bytes per UTF-16 unit: 3 units get 7 bytes. A failed conversion returns
    // 0 and ends in an empty string.
    std::string text(wide.size() * 2 + 1, '\0');
    const int bytes =
        ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &text[0],
                              static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    return text;
}

std::string ListEntryUtf8(HWND listOrCombo, int index)
{
    return Utf8(ListEntryWide(listOrCombo, index));
}

// IsWindowVisible looks at the parents as well, so a control in a hidden dialog does not count as
// shown.
bool IsShown(HWND window)
{
    return ::IsWindowVisible(window) != FALSE;
}

// GetFocus knows just the caller's own thread, so the focus is asked of the thread that owns
// `window`. Null means that this thread has no focus window or could not be asked.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

// Takes client coordinates but reads the screen, so anything that covers the window is read
// instead. A point off the screen gives CLR_INVALID.
COLORREF Pixel(HWND window, int x, int y)
{
    POINT point = {x, y};
    ::ClientToScreen(window, &point);
    HDC screen = ::GetDC(nullptr);
    if (!screen)
        return CLR_INVALID;
    const COLORREF colour = ::GetPixel(screen, point.x, point.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

// The pixels come row by row from the top, so (x, y) is at y * width + x. Like Pixel, this copies
// from the screen, covering windows included. An empty result means failure or an empty client
// area.
std::vector<DWORD> ClientPixels(HWND window)
{
    RECT client;
    if (!::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return {};
    POINT origin = {0, 0};
    ::ClientToScreen(window, &origin);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;  // top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows have no padding, so the whole image can be copied in one piece.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP image = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (image) {
        HGDIOBJ old = ::SelectObject(memory, image);
        if (::BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y,
                     SRCCOPY)) {
            ::GdiFlush();
            // GDI may still hold the copy back in its batch, so it is flushed before the memory is
            // read directly. Red is the high colour byte here, unlike in a COLORREF: RGB(10, 200,
            // 30) is 0x0AC81E here and 0x1EC80A there.
            const DWORD* first = static_cast<const DWORD*>(bits);
            // The memory belongs to the bitmap, so the pixels are copied out before it is deleted.
            pixels.assign(first, first + static_cast<std::size_t>(client.right) * client.bottom);
        }
        ::SelectObject(memory, old);
        ::DeleteObject(image);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// ------------------------------------------------------------------- files

namespace {

// Contents go first, because RemoveDirectory takes only empty directories. Failures are ignored,
// and a directory that does not exist is simply left at that.
void RemoveTree(const std::string& directory)
{
    WIN32_FIND_DATAA entry;
    HANDLE find = ::FindFirstFileA((directory + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            // Following these two would recurse into the directory itself or its parent.
            if (name == "." || name == "..")
                continue;
            const std::string path = directory + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileA(path.c_str());
        } while (::FindNextFileA(find, &entry));
        ::FindClose(find);
    }
    ::RemoveDirectoryA(directory.c_str());
}

}  // namespace

// Gives an empty directory below the current one. A second call with the same name removes what
// the first one held.
std::string ScratchDirectory(const std::string& name)
{
    char current[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, current);
    const std::string directory = std::string(current) + "\\" + name;
    RemoveTree(directory);
    ::CreateDirectoryA(directory.c_str(), nullptr);
    return directory;
}

// Here just the named subdirectory is emptied; C:\quiet and its other contents stay. Creating it
// again when it exists fails without harm.
std::string QuietDirectory(const std::string& name)
{
    const std::string quiet = "C:\\quiet";
    ::CreateDirectoryA(quiet.c_str(), nullptr);
    const std::string directory = quiet + "\\" + name;
    RemoveTree(directory);
    ::CreateDirectoryA(directory.c_str(), nullptr);
    return directory;
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps "\n" from being written as "\r\n", so the file holds exactly the bytes of
    // `text`.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// A file that cannot be opened gives an empty string, the same as an empty file; FileExists tells
// the two apart.
std::string ReadTextFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// True for directories as well.
bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CopyOneFile(const std::string& from, const std::string& to)
{
    // The FALSE allows an existing target to be overwritten.
    return ::CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool WriteFileWide(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL done =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    // A write that stopped short counts as a failure.
    return done && written == bytes.size();
}

bool ExistsWide(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Utf8(const std::wstring& text)
{
    // The first call only measures. As the length is passed in, no terminating zero is counted:
    // "é" is one unit and gives 2 bytes. Empty text measures 0, and the second call is skipped.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0],
                              size, nullptr, nullptr);
    return bytes;
}

// The way back from Utf8, measured first in the same manner: the 3 bytes of "€" become one unit.
std::wstring FromUtf8(const std::string& text)
{
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                              length);
    return wide;
}

// Reads the value as a program using the profile functions would, with enclosing quotes removed.
// `missing` comes back when the section or key is absent, and a value beyond 32767 characters is
// cut.
std::string IniValue(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& missing)
{
    std::string value(32768, '\0');
    const DWORD length =
        ::GetPrivateProfileStringA(section.c_str(), key.c_str(), missing.c_str(), &value[0],
                                   static_cast<DWORD>(value.size()), path.c_str());
    value.resize(length);
    return value;
}

// Looks at the text as it was written, quotes and spaces included. Sections are not regarded: the
// first line starting with the exact key and "=" wins.
std::string RawIniValue(const std::string& fileText, const std::string& key)
{
    const std::string start = "\n" + key + "=";
    // The added line break lets a key on the very first line match too, and shifts every position
    // by one.
    const std::size_t at = ("\n" + fileText).find(start);
    if (at == std::string::npos)
        return "<absent>";
    // The 1 takes back that shift. For "a=1\r\nb=2" and key "b", `at` is 5 and `start` has 3
    // characters, so `from` is 7, where the "2" stands. Without a line end after it, the value
    // runs to the end of the text.
    const std::size_t from = at + start.size() - 1;
    return fileText.substr(from, fileText.find_first_of("\r\n", from) - from);
}

}  // namespace ui
