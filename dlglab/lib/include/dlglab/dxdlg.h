// The dialog class library's base: a modal dialog run from a named dialog
// resource, with its messages delivered as virtual calls.
//
// Windows calls a dialog procedure, not an object, so every class of the
// family has one exported procedure and one current-object global: the
// class's exec_dialog points the global at the object for the length of
// the run and the procedure forwards each message to that object.  Dialogs
// of different classes may nest; two dialogs of one class may not.
#ifndef DLGLAB_LIB_DXDLG_H
#define DLGLAB_LIB_DXDLG_H

#include <cstdint>
#include <windows.h>

// Module instance whose dialog resources the library uses; the program
// sets it once at start-up.
extern HINSTANCE gdlg_instance;

// 1 when gdlg_instance is set; otherwise warns the user and returns 0.
int check_gdlg_instance();

// Points a class's current-object global at one object for the length of
// a scope and puts the earlier value back afterwards.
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
// object the class's global names, if any.
template <class T>
INT_PTR forward_message(T* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return object ? object->handle_message(window, message, wParam, lParam) : 0;
}

class tdialog {
public:
    tdialog(HWND parent, const char* dialog_name, const char* caption);

    virtual void center_dialog();
    virtual BOOL respond_wm_initdialog();
    virtual BOOL respond_wm_command(uint16_t id, int32_t lParam);
    virtual BOOL handle_message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual int exec_dialog();
    virtual ~tdialog();

protected:
    // The steps of every class's exec_dialog: with the instance set, the
    // class's global names self while the dialog runs through procedure.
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
    HWND hwnd = nullptr;  // the running dialog window, null when idle
    int16_t result = 0;   // 1 after OK, 0 after Cancel (or no run)
    DLGPROC dlg_proc = nullptr;
};

extern tdialog* this_dialog;

extern "C" INT_PTR CALLBACK TDIALOG_PROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One-line text prompt run from the resource "INPUT_DIALOG": a caption,
// a prompt line, one edit field, OK and Cancel.
class tinput_dialog : public tdialog {
public:
    tinput_dialog(HWND parent, const char* caption, const char* prompt, const char* initial_text);

    BOOL respond_wm_initdialog() override;
    BOOL respond_wm_command(uint16_t id, int32_t lParam) override;
    int exec_dialog() override;
    ~tinput_dialog() override;

    char text[81];  // initial text before the run, entered text after OK

protected:
    const char* prompt;  // borrowed
    int16_t edit_id;
    int16_t prompt_id;
};

extern tinput_dialog* this_input_dialog;

extern "C" INT_PTR CALLBACK TINPUT_DIALOG_PROC(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);

#endif
