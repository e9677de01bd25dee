#ifndef TABFORM_TEXT_LINESTR_H
#define TABFORM_TEXT_LINESTR_H

#include "tabform/text/dynstr.h"

// A DYNSTR that holds one script line; it only adds a virtual destructor.
class LINESTR : public DYNSTR {
public:
    LINESTR(const char* text = nullptr) : DYNSTR(text) {}
    virtual ~LINESTR();
};

#endif
