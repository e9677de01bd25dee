#ifndef TABFORM_LAYOUT_DLGUNITS_H
#define TABFORM_LAYOUT_DLGUNITS_H

#include <cstdint>

// Conversions from the pixels of the screen to dialog units, for a dialog
// font whose average character is 8 pixels wide and 16 high.

// The width of a text when it cannot be measured: 4 units (one average
// character) per byte.
int16_t FallbackTextWidth(const char* text);

// The width of a text that spans `pixels` pixels (the right edge minus the
// left of its rectangle) in a font of average character width
// `averageWidth` (not 0): rounded up to an even number, 4 more when
// `padded` is nonzero.  16-bit arithmetic throughout.
int16_t TextUnits(int16_t pixels, int16_t averageWidth, int16_t padded);

// `units`, 4 more when `padded` is nonzero.
int16_t PaddedUnits(int16_t units, int16_t padded);

// The horizontal base unit that the dialog manager takes from a font whose
// 52 letters A-Z, a-z span `alphabetPixels`: their average width, rounded.
int DialogBaseUnitX(int alphabetPixels);

// The fewest dialog units, rounded up to an even number, that the dialog
// manager turns into at least `pixels` pixels with the base unit
// `baseUnitX`; 0 when the base unit is not known.
int16_t ShownTextUnits(int pixels, int baseUnitX);

// The screen's extent in dialog units.
int16_t ScreenWidthUnits(int32_t pixels);
int16_t ScreenHeightUnits(int32_t pixels);

#endif
