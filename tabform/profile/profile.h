#ifndef TABFORM_PROFILE_PROFILE_H
#define TABFORM_PROFILE_PROFILE_H

#include <cstdint>

class DYNSTR;

// The store of named values that the dialog's controls are loaded from and
// saved to.  Texts and 16-bit integers, each under a key.  Keys are the
// script's texts (ANSI code page); text values are UTF-8, so that a value
// keeps its letters whatever the code page.
class PROFILE {
public:
    virtual ~PROFILE();

    // `value` holds the default on entry and the stored text, or the
    // unchanged default, on return.  Returns the text of `value`.
    virtual const char* GetString(const char* key, DYNSTR& value) = 0;

    // Nonzero when the text was stored (or, inside a save pass, taken in).
    virtual int16_t WriteString(const char* key, const char* text) = 0;

    // The stored integer, or `defaultValue` when the key is absent.
    virtual int16_t GetInt(const char* key, int16_t defaultValue) = 0;

    // Nonzero when the value was stored (or, inside a save pass, taken in).
    virtual int16_t WriteInt(const char* key, int16_t value) = 0;

    // Why the store cannot keep `text` as a value, in `reason`, and its
    // text; null when it can.  Every text can by default.  The reason
    // quotes letters of a SHOWN text only: a hidden one (a password) may be
    // read by whoever sees the screen.
    enum TEXTSHOWN { SHOWN, HIDDEN };
    virtual const char* ValueRefusal(const char* text, TEXTSHOWN shown, DYNSTR& reason);

    // The reads that fill the dialog when it opens form one load pass, the
    // writes of its OK one save pass.  BeginLoad is zero, with the file and
    // the reason in `problem`, when the stored values cannot be read; then
    // no pass is open.  Inside a save pass the writes are only gathered:
    // EndSave stores all of them, or none and gives the file and the
    // reason in `problem`.  A pass that succeeds may leave a notice for the
    // user in `problem` (what it found and kept).  A store without files
    // needs none of this.
    virtual int16_t BeginLoad(DYNSTR& problem);
    virtual void EndLoad();
    virtual void BeginSave();
    virtual int16_t EndSave(DYNSTR& problem);
};

#endif
