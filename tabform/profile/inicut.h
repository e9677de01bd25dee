#ifndef TABFORM_PROFILE_INICUT_H
#define TABFORM_PROFILE_INICUT_H

#include <string>

// What a save that writes a file in place may leave when it is cut short:
// the new bytes are written over the old ones from the start, and the file
// is then cut to the new length.  So the file holds the new bytes up to
// some point and the old ones after it (the old length kept, or longer
// where the new bytes went past the old end), or the new bytes with the
// old tail, or the new bytes alone.  The old bytes themselves (nothing
// written yet) are a cut too.

// True when `file` is one of these for the save from `before` to `after`.
bool IsCutOfSave(const std::string& file, const std::string& before, const std::string& after);

#endif
