// The dialog class library's base: a modal dialog run from a named dialog
// resource, with its messages delivered as virtual calls.
//
// Windows calls a dialog procedure, not an object, so every class of the
// family has one exported procedure and one current-object global: the
// class's exec_dialog points the global at the object for the length of
// the run and the procedure forwards each message to that object.  Dialogs
// of different classes may nest; two dialogs of one class may not, and a
// subclass that keeps its base's exec_dialog shares the base's global.
//
// Texts given to a constructor are borrowed, not copied: they must live as
// long as the object.  A parent (owner) window may be null.
#ifndef DLGLAB_LIB_DXDLG_H
#define DLGLAB_LIB_DXDLG_H

#include <cstdint>
#include <windows.h>

// Module instance whose dialog resources the library uses; the program
// sets it once at start-up, before the first dialog.
extern HINSTANCE gdlg_instance;

// 1 when gdlg_instance is set; otherwise warns the user and returns 0.
int check_gdlg_instance();

// Points a class's current-object global at one object for the length of
// a scope and puts the earlier value back afterwards.  For a subclass
// that runs through a procedure and global of its own (see exec_as_current).
template <class T>
class current_object {
public:
    current_object(T*& global, T* object) : global(global), saved(global) { global = object; }
    ~current_object() { global = saved; }
    current_object(const current_object&) = delete;
    current_object& operator=(const current_object&) = delete;

private:
    T*& global;
    T* saved;
};

// What each class's exported procedure does: forward the message to the
// object the class's global names; 0 when it names none.
template <class T>
INT_PTR forward_message(T* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return object ? object->handle_message(window, message, wParam, lParam) : 0;
}

// One modal dialog built from the dialog resource dialog_name (not null;
// a name or a MAKEINTRESOURCE number) of gdlg_instance.  Used as it is, or
// derived from for a dialog of one's own resource: override the two
// respond_ hooks.  Construct, exec_dialog (once or more), destroy.
class tdialog {
public:
    // caption is never shown by tdialog itself (the resource's caption
    // stays) and may be null here; the subclasses show theirs.
    tdialog(HWND parent, const char* dialog_name, const char* caption);

    // Moves the dialog to the middle of the screen.
    virtual void center_dialog();
    // WM_INITDIALOG.  An override does its own set-up and then returns
    // tdialog::respond_wm_initdialog(), which centres the dialog and
    // returns 1: the dialog manager then gives the focus to the first
    // control with WS_TABSTOP.  Return 0 instead (after calling it) when
    // the override has set the focus itself.
    virtual BOOL respond_wm_initdialog();
    // WM_COMMAND from control id, in the Win16 packing: the notification
    // code is the high word of lParam; the low word holds only the low 16
    // bits of the control's handle, no handle to use (GetDlgItem(hwnd, id)
    // gives the control).  This version ends the dialog on IDOK (result 1)
    // and IDCANCEL (result 0) and ignores the rest; an override handles
    // its own ids and passes the others on to it.  Returns what the dialog
    // procedure returns: non-zero when the command was handled.
    virtual BOOL respond_wm_command(uint16_t id, int32_t lParam);
    // Every message of the running dialog: records window in hwnd, then
    // calls the hooks above; 0 for other messages.  An override that takes
    // other messages passes the rest to this version; hwnd is null until
    // this version has seen the dialog's first message.
    virtual BOOL handle_message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the dialog modally: result after it ends, 1 for OK and 0 for
    // Cancel; 0 when gdlg_instance is not set (after the warning) or when
    // the dialog cannot be created (resource missing, owner gone), with no
    // window shown.
    virtual int exec_dialog();
    virtual ~tdialog();

protected:
    // The steps of every class's exec_dialog: with the instance set, the
    // class's global names self while the dialog runs through procedure.
    // A subclass with a procedure and global of its own (so that it may
    // nest in another dialog of its base) overrides exec_dialog with it.
    template <class T>
    int exec_as_current(T*& global, T* self, DLGPROC procedure)
    {
        if (!check_gdlg_instance())
            return 0;
        current_object<T> current(global, self);
        return run_modal(procedure);
    }
    int run_modal(DLGPROC procedure);

    const char* dialog_name;  // borrowed
    const char* caption;      // borrowed; shown by the subclasses only
    HWND parent;
    HWND hwnd = nullptr;         // the running dialog window; null before and after a run
    int16_t result = 0;          // 1 after OK, 0 after Cancel; 0 at the start of every run
    DLGPROC dlg_proc = nullptr;  // the procedure while the dialog runs
};

// The class's current object and exported procedure, as every class of
// the family has them (see the top of this file).
extern tdialog* this_dialog;

extern "C" INT_PTR CALLBACK TDIALOG_PROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One-line text prompt run from the resource "INPUT_DIALOG": a caption,
// a prompt line, one edit field, OK and Cancel.  OK refuses an entry with
// letters outside the ANSI code page, with a message, and the prompt
// stays open on it.  caption, prompt and initial_text must not be null;
// at most 80 characters of initial_text are taken.
class tinput_dialog : public tdialog {
public:
    tinput_dialog(HWND parent, const char* caption, const char* prompt, const char* initial_text);

    BOOL respond_wm_initdialog() override;
    BOOL respond_wm_command(uint16_t id, int32_t lParam) override;
    int exec_dialog() override;
    ~tinput_dialog() override;

    // The initial text before the run, after OK the entry (at most 79
    // characters); Cancel leaves the initial text.  Always terminated.
    char text[81];

protected:
    const char* prompt;  // borrowed
    int16_t edit_id;
    int16_t prompt_id;
};

extern tinput_dialog* this_input_dialog;

extern "C" INT_PTR CALLBACK TINPUT_DIALOG_PROC(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);

#endif
