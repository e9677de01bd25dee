#ifndef TABFORM_LAYOUT_DIALOGFONT_H
#define TABFORM_LAYOUT_DIALOGFONT_H

#include <cstdint>

// The font of the dialog: the template header names it, and texts are
// measured in it, bold and at the weight the dialog shows them in, so
// that the layout fits what the dialog shows.
const char* const DIALOG_FONT_FACE = "MS Sans Serif";
const int16_t DIALOG_FONT_POINTS = 8;

// A text holding letters that the ANSI code page lacks is shown, and
// measured, at the same size in the system's face for dialogs, which maps
// to a font of many scripts (Microsoft Sans Serif on Windows, Tahoma under
// Wine): "MS Sans Serif" is a bitmap font of the code page's letters alone.
const char* const LETTERS_FONT_FACE = "MS Shell Dlg";

#endif
