// The file or folder chosen for a field by the button beside it.
#include "tabform/dialog/pathchoice_win.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "tabform/dialog/systemdll_win.h"

namespace {

// The longest path the wide-character file functions take.
const DWORD LONGEST_PATH = 32768;

std::wstring FieldText(HWND field)
{
    std::vector<wchar_t> text(static_cast<size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    ::GetWindowTextW(field, text.data(), static_cast<int>(text.size()));
    return text.data();
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// File Open in the folder of `path`, its name filled in; a folder's path
// opens that folder.  The file need not exist, its folder must.
bool ChooseFile(HWND owner, std::wstring& path)
{
    using OPENFUNCTION = BOOL(WINAPI*)(OPENFILENAMEW*);
    const auto open = SystemFunction<OPENFUNCTION>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!open)
        return false;
    std::vector<wchar_t> file(LONGEST_PATH, L'\0');
    const bool folder = IsFolder(path);
    if (!folder)
        path.copy(file.data(), file.size() - 1);
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"All files (*.*)\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = LONGEST_PATH;
    dialog.lpstrInitialDir = folder ? path.c_str() : nullptr;
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!open(&dialog))
        return false;
    path = file.data();
    return true;
}

// The picker's first selection: the folder that lParam names, if any; and
// the focus in its tree of folders, where the keys choose (Wine's picker
// opens with the focus on OK).  The focus is moved once the picker has
// finished opening, after it has put the focus where it puts it.
int CALLBACK StartAt(HWND picker, UINT message, LPARAM, LPARAM path)
{
    if (message != BFFM_INITIALIZED)
        return 0;
    if (*reinterpret_cast<const wchar_t*>(path))
        ::SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, path);
    if (HWND tree = ::FindWindowExW(picker, nullptr, WC_TREEVIEWW, nullptr))
        ::PostMessageW(picker, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree), TRUE);
    return 0;
}

// The shell's folder picker, which wants COM in the calling thread.
bool ChooseFolder(HWND owner, std::wstring& path)
{
    using BROWSEFUNCTION = PIDLIST_ABSOLUTE(WINAPI*)(BROWSEINFOW*);
    using PATHFUNCTION = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, wchar_t*, DWORD, GPFIDL_FLAGS);
    using INITFUNCTION = HRESULT(WINAPI*)(void*, DWORD);
    using UNINITFUNCTION = void(WINAPI*)();
    using FREEFUNCTION = void(WINAPI*)(void*);
    const auto browse = SystemFunction<BROWSEFUNCTION>(L"shell32.dll", "SHBrowseForFolderW");
    // The form that takes a path of any length.
    const auto pathOf = SystemFunction<PATHFUNCTION>(L"shell32.dll", "SHGetPathFromIDListEx");
    const auto init = SystemFunction<INITFUNCTION>(L"ole32.dll", "CoInitializeEx");
    const auto uninit = SystemFunction<UNINITFUNCTION>(L"ole32.dll", "CoUninitialize");
    const auto release = SystemFunction<FREEFUNCTION>(L"ole32.dll", "CoTaskMemFree");
    if (!browse || !pathOf || !init || !uninit || !release)
        return false;
    const bool initialised = SUCCEEDED(init(nullptr, COINIT_APARTMENTTHREADED));
    BROWSEINFOW picker = {};
    picker.hwndOwner = owner;
    picker.ulFlags = BIF_RETURNONLYFSDIRS;
    picker.lpfn = StartAt;
    picker.lParam = reinterpret_cast<LPARAM>(path.c_str());
    PIDLIST_ABSOLUTE chosen = browse(&picker);
    std::vector<wchar_t> folder(LONGEST_PATH, L'\0');
    const bool named = chosen && pathOf(chosen, folder.data(), LONGEST_PATH, GPFIDL_DEFAULT);
    if (chosen)
        release(chosen);
    if (initialised)
        uninit();
    if (named)
        path = folder.data();
    return named;
}

}  // namespace

bool ChoosePath(HWND owner, const PATHCHOICE& choice)
{
    if (choice.kind == PATHCHOICE::NONE || !choice.field)
        return false;
    std::wstring path = FieldText(choice.field);
    const bool chosen =
        choice.kind == PATHCHOICE::FILE ? ChooseFile(owner, path) : ChooseFolder(owner, path);
    // The new text is followed by the item as typed text is.
    if (chosen)
        ::SetWindowTextW(choice.field, path.c_str());
    return true;
}
