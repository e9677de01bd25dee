// tdialog, tinput_dialog, the instance global and its guard.
#include "dlglab/dxdlg.h"

#include <cstring>
#include <string>

#include "dlglab/lib/dxansi_win.h"
#include "win16/command.h"

HINSTANCE gdlg_instance = nullptr;
tdialog* this_dialog = nullptr;
tinput_dialog* this_input_dialog = nullptr;

int check_gdlg_instance()
{
    if (gdlg_instance)
        return 1;
    ::MessageBoxA(nullptr, "gdlg_instance not set.", "DEDED", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

extern "C" INT_PTR CALLBACK TDIALOG_PROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return forward_message(this_dialog, window, message, wParam, lParam);
}

tdialog::tdialog(HWND parent, const char* dialog_name, const char* caption)
    : dialog_name(dialog_name), caption(caption), parent(parent)
{
}

tdialog::~tdialog() = default;

void tdialog::center_dialog()
{
    const int16_t screen_width = static_cast<int16_t>(::GetSystemMetrics(SM_CXSCREEN));
    const int16_t screen_height = static_cast<int16_t>(::GetSystemMetrics(SM_CYSCREEN));
    RECT outer;
    ::GetWindowRect(hwnd, &outer);
    // 16-bit arithmetic as the dialog manager's coordinates; a dialog
    // larger than the screen gets a negative position.
    const int16_t width = static_cast<int16_t>(outer.right - outer.left);
    const int16_t height = static_cast<int16_t>(outer.bottom - outer.top);
    const int16_t x = static_cast<int16_t>(static_cast<int16_t>(screen_width - width) / 2);
    const int16_t y = static_cast<int16_t>(static_cast<int16_t>(screen_height - height) / 2);
    ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

BOOL tdialog::respond_wm_initdialog()
{
    center_dialog();
    return 1;
}

BOOL tdialog::respond_wm_command(uint16_t id, int32_t)
{
    switch (id) {
    case IDOK:
        result = 1;
        ::EndDialog(hwnd, 1);
        return 1;
    case IDCANCEL:
        result = 0;
        ::EndDialog(hwnd, 0);
        return 0;
    default:
        return 0;
    }
}

BOOL tdialog::handle_message(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    hwnd = window;
    switch (message) {
    case WM_INITDIALOG:
        return respond_wm_initdialog();
    case WM_COMMAND: {
        // The hooks take the Win16 packing: the id alone, the notification
        // code in the high word of lParam.
        const win16::COMMAND16 command = win16::UnpackCommand(wParam, lParam);
        return respond_wm_command(command.id,
                                  static_cast<int32_t>(win16::Command16Params(command).lParam));
    }
    default:
        return 0;
    }
}

int tdialog::run_modal(DLGPROC procedure)
{
    // Nothing of an earlier run counts: a dialog that cannot be created
    // (its resource missing, its owner gone) gets no message and gives 0.
    result = 0;
    hwnd = nullptr;
    dlg_proc = MakeProcInstance(procedure, gdlg_instance);
    ::DialogBoxA(gdlg_instance, dialog_name, parent, dlg_proc);
    static_cast<void>(FreeProcInstance(dlg_proc));
    dlg_proc = nullptr;
    // The window is gone: nothing may reach its handle any more.
    hwnd = nullptr;
    return result;
}

int tdialog::exec_dialog()
{
    return exec_as_current(this_dialog, this, TDIALOG_PROC);
}

extern "C" INT_PTR CALLBACK TINPUT_DIALOG_PROC(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    return forward_message(this_input_dialog, window, message, wParam, lParam);
}

tinput_dialog::tinput_dialog(HWND parent, const char* caption, const char* prompt,
                             const char* initial_text)
    : tdialog(parent, "INPUT_DIALOG", caption), prompt(prompt), edit_id(200), prompt_id(201)
{
    std::strncpy(text, initial_text, 80);
    text[80] = '\0';
}

tinput_dialog::~tinput_dialog() = default;

BOOL tinput_dialog::respond_wm_initdialog()
{
    ::SetWindowTextA(hwnd, caption);
    ::SetWindowTextA(::GetDlgItem(hwnd, prompt_id), prompt);
    ::SetWindowTextA(::GetDlgItem(hwnd, edit_id), text);
    ::SetFocus(::GetDlgItem(hwnd, edit_id));
    return tdialog::respond_wm_initdialog();
}

namespace {

// The text of a control whatever its letters.
std::wstring wide_text(HWND control)
{
    std::wstring text(::GetWindowTextLengthW(control) + 1, L'\0');
    text.resize(::GetWindowTextW(control, &text[0], static_cast<int>(text.size())));
    return text;
}

}  // namespace

BOOL tinput_dialog::respond_wm_command(uint16_t id, int32_t lParam)
{
    if (id == IDOK) {
        // The edit field holds letters that the text's code page may not:
        // such an entry is refused, not stored with "?" in their place,
        // and the prompt stays open on it.
        HWND edit = ::GetDlgItem(hwnd, edit_id);
        const std::wstring entry = wide_text(edit);
        std::string ansi;
        if (!narrowed(entry, ansi)) {
            refuse(hwnd, widened(caption).c_str(), L"text", entry, outside_code_page(),
                   L"Change them, or cancel to leave the value as it was.");
            ::SetFocus(edit);
            return 1;
        }
        // OK reads at most 79 characters; Cancel keeps the initial text.
        ::GetDlgItemTextA(hwnd, edit_id, text, 80);
    }
    return tdialog::respond_wm_command(id, lParam);
}

int tinput_dialog::exec_dialog()
{
    return exec_as_current(this_input_dialog, this, TINPUT_DIALOG_PROC);
}
