#ifndef TABFORM_TEXT_SCRIPTTEXT_H
#define TABFORM_TEXT_SCRIPTTEXT_H

#include <cstdint>

#include "tabform/text/dynstr.h"
#include "tabform/text/scriptsource.h"
#include "win16/handles.h"

// The whole script read into memory once as one normalised text, handed out
// line by line; comment lines (first character ';') are passed over.
class SCRIPTTEXT {
public:
    // resourceType null: `path` is the script file, whose reading `watch`
    // (may be null) is told of; else the script is the resource `path` of
    // that type in module `instance`.
    SCRIPTTEXT(HINSTANCE instance, const char* path, const char* resourceType,
               READWATCH* watch = nullptr);
    ~SCRIPTTEXT();
    SCRIPTTEXT(const SCRIPTTEXT&) = delete;
    SCRIPTTEXT& operator=(const SCRIPTTEXT&) = delete;

    // How the script was read: a script without text says here why.
    const SCRIPTREAD& ReadResult() const { return read; }
    // The whole normalised text, comment lines included; null when nothing
    // was read.
    const char* Text() const { return text ? text->Chars() : nullptr; }

    void Rewind();
    // Copies the next line that is not a comment, without its line feed,
    // into `out` and returns its text; null when there are no more lines.
    const char* NextLine(DYNSTR& out);

private:
    const char* CopyLine(int16_t from, int16_t end, DYNSTR& out);

    SCRIPTREAD read;
    DYNSTR* text;    // the normalised script; null when nothing was read
    int16_t cursor;  // start of the next line; -1 after the last line
};

#endif
