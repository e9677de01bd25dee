#ifndef TABFORM_PROFILE_INIPROFILE_H
#define TABFORM_PROFILE_INIPROFILE_H

#include <string>

#include "tabform/profile/profile.h"
#include "tabform/text/dynstr.h"
#include "win16/handles.h"

class MODALDLG;
struct INIPASS;
struct INIHANDEDOUT;

// PROFILE over one section of a private INI file.  Holds no values: a
// load pass reads the file as it was when the pass began (its bytes read
// once under the file's lock, answered as the system's functions answer:
// inireading.h), a read outside a pass goes to the file at once,
// and so does a write outside a save pass; a save pass stores its writes
// together when it ends (inifile_win.h says how).
//
// Keys: a key the file cannot hold apart (IniKeyHoldsApart) is never read
// or written; inside a pass, a key that names the same key of the file as
// one used before in that pass (letter case ignored) is neither, so the
// first use keeps it.  Values: stored so that they read back exactly
// (IniValueWritten); a value with a line break is not stored at all, nor
// one with letters that a file in the ANSI code page cannot hold, unless
// the file is in UTF-16 (its mark FF FE), which keeps every letter.  A
// save that gives back the text a read handed out for a key leaves the
// stored value as it is, byte for byte: a value in another code page's
// bytes, or longer than a 16-bit read can take (handed out cut), stays.
// A file in UTF-8 or UTF-16 big-endian is not read (the system's functions
// would garble or miss its values): the load pass says so.
//
// Where the members live: the store in iniprofile_win.cpp beside this
// header; RunDialog in tabform/main/rundialog_win.cpp and the release of a
// held dialog in tabform/main/helddialog.cpp.  Those two need the dialog's
// declaration, which this folder may not include (the dialog and its items
// include the profile), so they sit with the program, which joins the two.
// helddialog.cpp is still built into this folder's library: the destructor
// calls it, and whatever uses INIPROFILE links that library.
class INIPROFILE : public PROFILE {
public:
    // `section` null selects the section "DEFAULT".
    INIPROFILE(const char* path, const char* section);
    ~INIPROFILE() override;

    INIPROFILE(const INIPROFILE&) = delete;
    INIPROFILE& operator=(const INIPROFILE&) = delete;

    const char* GetString(const char* key, DYNSTR& value) override;
    int16_t WriteString(const char* key, const char* text) override;
    int16_t GetInt(const char* key, int16_t defaultValue) override;
    int16_t WriteInt(const char* key, int16_t value) override;
    const char* ValueRefusal(const char* text, TEXTSHOWN shown, DYNSTR& reason) override;

    // A pass holds the file's lock from its beginning to its end.
    int16_t BeginLoad(DYNSTR& problem) override;
    void EndLoad() override;
    void BeginSave() override;
    int16_t EndSave(DYNSTR& problem) override;

    // Creates, runs and releases the dialog `dialogName` of `script`; 0 OK,
    // 1 Cancel, 2 out of memory, 3 a dialog is already held, 4 no such
    // dialog, 5 no dialog window.  A dialog whose loading failed stays
    // held until the profile is destroyed.
    int16_t RunDialog(HWND parent, HINSTANCE instance, const char* script, const char* dialogName,
                      const char* resourceType);

private:
    DYNSTR iniPath;
    DYNSTR section;
    MODALDLG* heldDialog;
    INIPASS* pass;
    INIHANDEDOUT* handedOut;  // the texts reads gave other than their defaults, by key
    int8_t wide;              // 1: the file was in UTF-16 when last loaded, 0: not, -1: no load yet

    bool TakesKey(const char* key);
    const char* ReadPath();
    void NoteHandedOut(const char* key, const std::string& defaultText, const DYNSTR& value);
    bool HandedOut(const char* key, const char* text) const;
    // Whether `key` holds a text that is not empty, as a read gives it.
    bool StoresText(const char* key);
    // Why the file, named `file` in the text, cannot keep `text`; empty
    // when it can.
    std::string Refusal(const char* text, const std::string& file, TEXTSHOWN shown) const;
    // Whether the file is in UTF-16, which holds every letter.
    bool KeepsEveryLetter() const;
    void EndPass();
    void ReleaseHeldDialog();
};

#endif
