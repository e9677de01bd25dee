#ifndef TABFORM_PROFILE_PROFILE_H
#define TABFORM_PROFILE_PROFILE_H

#include <cstdint>

class DYNSTR;

// The store of named values that the dialog's controls are loaded from and
// saved to.  Texts and 16-bit integers, each under a key.
class PROFILE {
public:
    virtual ~PROFILE();

    // `value` holds the default on entry and the stored text, or the
    // unchanged default, on return.  Returns the text of `value`.
    virtual const char* GetString(const char* key, DYNSTR& value) = 0;

    // Nonzero when the text was stored.
    virtual int16_t WriteString(const char* key, const char* text) = 0;

    // The stored integer, or `defaultValue` when the key is absent.
    virtual int16_t GetInt(const char* key, int16_t defaultValue) = 0;

    // Nonzero when the value was stored.
    virtual int16_t WriteInt(const char* key, int16_t value) = 0;
};

#endif
