#ifndef TABFORM_LAYOUT_DIALOGFONT_H
#define TABFORM_LAYOUT_DIALOGFONT_H

#include <cstdint>

// The font of the dialog: the template header names it, and texts are
// measured in it, bold and at the weight the dialog shows them in, so
// that the layout fits what the dialog shows.
const char* const DIALOG_FONT_FACE = "MS Sans Serif";
const int16_t DIALOG_FONT_POINTS = 8;

#endif
