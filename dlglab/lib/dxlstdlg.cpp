// tlist_dialog and tdata_list_dialog.
#include "dlglab/dxlstdlg.h"

#include "dlglab/dxdatobj.h"
#include "win16/dlgapi.h"

namespace {

bool is_double_click(uint16_t id, int32_t lParam, int16_t list_box_id)
{
    // handle_message repacked the notification code into the high word. The cast to unsigned makes
    // the shift bring in zeros even when lParam is negative. The id is tested as well because
    // another control's notification could carry the same number.
    return id == list_box_id
           && static_cast<uint16_t>(static_cast<uint32_t>(lParam) >> 16) == win16::LBN_DBLCLK16;
}

}  // namespace

tlist_dialog* this_list_dialog = nullptr;
tdata_list_dialog* this_data_list_dialog = nullptr;

extern "C" INT_PTR CALLBACK TLIST_DIALOG_PROC(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam)
{
    return forward_message(this_list_dialog, window, message, wParam, lParam);
}

extern "C" INT_PTR CALLBACK TDATA_LIST_DIALOG_PROC(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam)
{
    return forward_message(this_data_list_dialog, window, message, wParam, lParam);
}

tlist_dialog::tlist_dialog(HWND parent, const char* caption, const char* prompt,
                           tlist_box_data* list_data, int16_t initial_selection)
    : tdialog(parent, "LIST_DIALOG", caption), selected(initial_selection), list_data(list_data),
      prompt(prompt)
{
}

tlist_dialog::~tlist_dialog()
{
    // After a finished run hwnd is null again, so this does nothing; the qualified call names the
    // version that runs here, since a destructor never dispatches to a subclass.
    tlist_dialog::clear_list_box();
}

BOOL tlist_dialog::respond_wm_initdialog()
{
    ::SetWindowTextA(hwnd, caption);
    ::SetWindowTextA(::GetDlgItem(hwnd, prompt_id), prompt);
    set_data(list_data);
    ::SetFocus(::GetDlgItem(hwnd, list_box_id));
    // 0: the focus set here stays; 1 would have the dialog manager move it
    // to the first tab stop, OK.
    tdialog::respond_wm_initdialog();
    return 0;
}

BOOL tlist_dialog::respond_wm_command(uint16_t id, int32_t lParam)
{
    // Handled here rather than in tdialog, whose IDOK branch would end the dialog without reading
    // the selection.
    if (id == IDOK || is_double_click(id, lParam, list_box_id)) {
        selected = current_position();
        result = 1;
        ::EndDialog(hwnd, 1);
        return 1;
    }
    // selected is not touched, so the position from before the run survives.
    if (id == IDCANCEL)
        return tdialog::respond_wm_command(id, lParam);
    return 0;
}

int tlist_dialog::exec_dialog()
{
    return exec_as_current(this_list_dialog, this, TLIST_DIALOG_PROC);
}

void tlist_dialog::set_data(tlist_box_data* record)
{
    // The dialog's own selection wins: a value the caller left in the record is overwritten, not
    // read.
    record->selected = selected;
    // set_data runs again after each edit in tdata_list_dialog; without clearing, every line would
    // appear twice.
    clear_list_box();
    // The count comes from record but get_item_string reads list_data, so both must describe the
    // same list, as they do in the calls here.
    for (int16_t i = 1; i <= record->list->get_count(); ++i) {
        // A null item keeps its line, empty, so positions stay aligned.
        const char* text = get_item_string(i);
        win16::AddListLine(hwnd, list_box_id, text ? text : "");
    }
    set_selected(selected);
}

void tlist_dialog::get_data(tlist_box_data* record)
{
    record->selected = selected;
}

void tlist_dialog::set_selected(int16_t position)
{
    win16::SelectListLine(hwnd, list_box_id, static_cast<int16_t>(position - 1));
}

const char* tlist_dialog::get_item_string(int16_t position)
{
    return static_cast<const char*>(list_data->list->at(position));
}

void tlist_dialog::clear_list_box()
{
    // Only the running dialog's own list box: once the dialog has ended
    // its handle may already name another window.
    if (hwnd)
        win16::ClearList(hwnd, list_box_id);
}

int16_t tlist_dialog::current_position()
{
    // LB_ERR (-1) when nothing is selected gives 0.
    return static_cast<int16_t>(win16::SelectedListLine(hwnd, list_box_id) + 1);
}

BOOL tdata_list_dialog::respond_wm_command(uint16_t id, int32_t lParam)
{
    // A double-click must be caught before tlist_dialog sees it, because there it counts as OK and
    // closes the list.
    if (!is_double_click(id, lParam, list_box_id))
        return tlist_dialog::respond_wm_command(id, lParam);
    const int16_t position = current_position();
    auto* item = static_cast<ttyped_data_obj*>(list_data->list->at(position));
    // Nothing selected: there is no value to edit.
    if (!item)
        return 1;
    // The editor runs modally inside this message, with the list as its owner. Its returned line
    // is ignored because set_data asks for every line again.
    item->get_new_value(hwnd, 80);
    // Must precede set_data, which highlights selected; otherwise the highlight would jump back to
    // the earlier entry.
    selected = position;
    list_data->selected = position;
    set_data(list_data);
    ::SetFocus(::GetDlgItem(hwnd, list_box_id));
    return 1;
}

int tdata_list_dialog::exec_dialog()
{
    // The list box takes no F2 of its own, and the dialog manager's loop
    // shows each of its messages to the thread's message filters first.
    HHOOK filter =
        ::SetWindowsHookExA(WH_MSGFILTER, edit_key_filter, nullptr, ::GetCurrentThreadId());
    const int run = exec_as_current(this_data_list_dialog, this, TDATA_LIST_DIALOG_PROC);
    if (filter)
        ::UnhookWindowsHookEx(filter);
    return run;
}

LRESULT CALLBACK tdata_list_dialog::edit_key_filter(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    const tdata_list_dialog* running = this_data_list_dialog;
    if (code == MSGF_DIALOGBOX && message->message == WM_KEYDOWN && message->wParam == VK_F2
        && running && running->hwnd && message->hwnd == ::GetDlgItem(running->hwnd, list_box_id)) {
        // Posted, as the list box's own notification reaches the dialog
        // from its message loop: the editor opens from there, not from
        // inside this filter.
        ::PostMessageA(running->hwnd, WM_COMMAND, MAKEWPARAM(list_box_id, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(message->hwnd));
        return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

const char* tdata_list_dialog::get_item_string(int16_t position)
{
    // The cast from void* adjusts nothing, so the list must have been given ttyped_data_obj
    // pointers, not pointers to their tdata_obj base.
    auto* item = static_cast<ttyped_data_obj*>(list_data->list->at(position));
    return item ? item->get_display_str(80) : nullptr;
}
