#ifndef TABFORM_TEXT_ANSITEXT_H
#define TABFORM_TEXT_ANSITEXT_H

#include "tabform/text/dynstr.h"

// A text of the ANSI code page, in which the script's texts are kept, in
// UTF-8, in which the fields and the profile carry their values: the
// script's default for a field becomes the field's text.  A letter that
// the code page lacks, marked in the script's text (scriptencoding.h), is
// kept.  Returns the text
// of `out`.  Natively, without a system to ask, the code page is 1252.
const char* AnsiToUtf8(const char* ansi, DYNSTR& out);

#endif
