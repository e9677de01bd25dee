// List dialogs run from the resource "LIST_DIALOG": a prompt line, an
// unsorted list box whose 0-based entry p shows position p + 1 of an
// object_list, OK and Cancel.
#ifndef DLGLAB_LIB_DXLSTDLG_H
#define DLGLAB_LIB_DXLSTDLG_H

#include <cstdint>

#include <dlglab/dxdlg.h>
#include <dlglab/dxobjlst.h>

// The caller's record of what a list dialog shows.  list must not be
// null while a dialog over the record runs; the dialog reads it, and
// never changes or releases it or its items.
struct tlist_box_data {
    object_list* list;
    int16_t selected;  // 1-based, 0 for none; written by set_data and get_data
};

// Picks one entry of a list of texts: every item of the list is a
// terminated text, shown as it is (a null item as an empty line).  OK or a
// double-click ends it with 1 and the entry's position (0 when none is
// selected), Cancel with 0 and the position it had.  The list box keeps
// the focus when the dialog opens, so the arrow keys and Enter work at once.
//
// caption and prompt must not be null; list_data must not be null and
// must outlive the object.  An initial selection of 0 or beyond the list
// highlights nothing.
class tlist_dialog : public tdialog {
public:
    tlist_dialog(HWND parent, const char* caption, const char* prompt, tlist_box_data* list_data,
                 int16_t initial_selection);

    BOOL respond_wm_initdialog() override;
    BOOL respond_wm_command(uint16_t id, int32_t lParam) override;
    int exec_dialog() override;
    // Empties the list box only while the dialog runs: an ended dialog's
    // handle may by then name another window.
    ~tlist_dialog() override;

    // The seams for a subclass; the dialog calls them while it runs.
    // Fills the list box from record's list, one get_item_string line per
    // position, and selects `selected`; writes it into the record.
    virtual void set_data(tlist_box_data* record);
    // Hands the chosen position to the caller's record: after exec_dialog.
    virtual void get_data(tlist_box_data* record);
    // Highlights position (0 clears the highlight).
    virtual void set_selected(int16_t position);
    // The text shown for position; null outside the list (or for a null
    // item), shown as an empty line.
    virtual const char* get_item_string(int16_t position);
    // Empties the list box of the running dialog; nothing when idle.
    virtual void clear_list_box();

protected:
    enum : int16_t { list_box_id = 451, prompt_id = 452 };

    // The list box's current selection as a 1-based position, 0 for none.
    int16_t current_position();

    int16_t selected;
    tlist_box_data* list_data;  // borrowed
    const char* prompt;         // borrowed
};

extern tlist_dialog* this_list_dialog;

extern "C" INT_PTR CALLBACK TLIST_DIALOG_PROC(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);

// A list of typed data objects (every item a ttyped_data_obj) whose
// entries are edited, on a double-click or F2 in the list, by each value's
// own editor without leaving the list: the line then shows the value as it
// is now, the entry stays selected and the list keeps the focus.  Enter
// is OK.  Edits are made in the values at once; Cancel of the list does
// not undo them.  A double-click or F2 with no entry selected opens
// nothing.
class tdata_list_dialog : public tlist_dialog {
public:
    tdata_list_dialog(HWND parent, const char* caption, const char* prompt,
                      tlist_box_data* list_data, int16_t initial_selection)
        : tlist_dialog(parent, caption, prompt, list_data, initial_selection)
    {
    }
    ~tdata_list_dialog() override {}

    // A double-click on the list edits its entry; the rest as tlist_dialog.
    BOOL respond_wm_command(uint16_t id, int32_t lParam) override;
    int exec_dialog() override;
    // The object's display line, get_display_str(80).
    const char* get_item_string(int16_t position) override;

private:
    // While the dialog runs: F2 in its list box gives the list box's
    // double-click notification.
    static LRESULT CALLBACK edit_key_filter(int code, WPARAM wParam, LPARAM lParam);
};

extern tdata_list_dialog* this_data_list_dialog;

extern "C" INT_PTR CALLBACK TDATA_LIST_DIALOG_PROC(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam);

#endif
