/*
 * Integer arithmetic that turns pixel measurements into dialog units, with rounding chosen so that
 * a text gets enough room.
 */
#include "tabform/layout/dlgunits.h"

#include <cstring>

int16_t FallbackTextWidth(const char* text)
{
    return static_cast<int16_t>(std::strlen(text) * 4);
}

int16_t TextUnits(int16_t pixels, int16_t averageWidth, int16_t padded)
{
    // With 50 pixels and an average width of 8, the span is 51, 204 / 8 gives 25, and the odd
    // result goes up to 26.
    const int16_t span = static_cast<int16_t>(pixels + 1);
    int16_t w = static_cast<int16_t>(static_cast<int16_t>(span * 4) / averageWidth);
    w = static_cast<int16_t>(w + w % 2);
    return PaddedUnits(w, padded);
}

int16_t PaddedUnits(int16_t units, int16_t padded)
{
    return padded ? static_cast<int16_t>(units + 4) : units;
}

int DialogBaseUnitX(int alphabetPixels)
{
    // Dividing by 26 gives twice the average of the 52 letters, so adding 1 before halving rounds
    // it: 390 gives 15, then 8.
    return (alphabetPixels / 26 + 1) / 2;
}

int16_t ShownTextUnits(int pixels, int baseUnitX)
{
    if (baseUnitX <= 0 || pixels <= 0)
        return 0;
    // A control of u units is MulDiv(u, baseUnitX, 4) pixels wide, rounded
    // to the nearest pixel: u x baseUnitX >= 4 x pixels - 2 is enough.
    const int32_t least = static_cast<int32_t>(pixels) * 4 - 2;
    // Division rounded up: 50 pixels at base unit 7 give 198, then 29, made even as 30.
    int32_t units = (least + baseUnitX - 1) / baseUnitX;
    units += units % 2;
    return static_cast<int16_t>(units > INT16_MAX - 1 ? INT16_MAX - 1 : units);
}

int16_t ScreenWidthUnits(int32_t pixels)
{
    return static_cast<int16_t>(pixels * 4 / 8);
}

int16_t ScreenHeightUnits(int32_t pixels)
{
    return static_cast<int16_t>(pixels * 8 / 16);
}
