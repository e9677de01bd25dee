#ifndef TABFORM_DIALOG_LOADWATCH_H
#define TABFORM_DIALOG_LOADWATCH_H

#include <cstdint>

#include "tabform/text/linestr.h"

// Told about every script line the dialog's loading reads, in the order it
// reads them, and what the loading made of it.  The loading itself never
// depends on the watch; a script checker uses it to report what the
// program does with each line.
class LOADWATCH {
public:
    // A line passed over while the definition is searched.
    virtual void Passed(const LINESTR& line) = 0;
    // The DIALOG line that starts the definition.
    virtual void Found(const LINESTR& line) = 0;
    // A line of the definition and the control ids its controls took, from
    // `firstId` on; `count` 0 when the line made no control.
    virtual void Loaded(const LINESTR& line, int16_t firstId, int16_t count) = 0;
    // The ENDDIALOG line that ended the definition; null when the script
    // ended first.
    virtual void Ended(const LINESTR* line) = 0;

protected:
    ~LOADWATCH() = default;
};

#endif
