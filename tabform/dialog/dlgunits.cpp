/*
 * Turns pixel sizes, or a bare character count, into 16-bit dialog units.
 */
#include "tabform/dialog/dlgunits.h"

#include <cstring>

int16_t FallbackTextWidth(const char* text)
{
    return static_cast<int16_t>(std::strlen(text) * 4);
}

int16_t TextUnits(int16_t pixels, int16_t averageWidth, int16_t padded)
{
    const int16_t span = static_cast<int16_t>(pixels + 1);
    int16_t w = static_cast<int16_t>(static_cast<int16_t>(span * 4) / averageWidth);
    // An odd width goes up to the next even one: 50 pixels at average 7 give 204 / 7 = 29, so 30,
    // or 34 padded.
    w = static_cast<int16_t>(w + w % 2);
    return padded ? static_cast<int16_t>(w + 4) : w;
}

int16_t ScreenWidthUnits(int32_t pixels)
{
    return static_cast<int16_t>(pixels * 4 / 8);
}

int16_t ScreenHeightUnits(int32_t pixels)
{
    return static_cast<int16_t>(pixels * 8 / 16);
}
