// Pixels to dialog units.
#include <gtest/gtest.h>

#include <string>

#include "tabform/layout/dlgunits.h"

namespace {

struct UNITSCASE {
    int16_t pixels;
    int16_t unpadded;
};

class TextUnitsOf : public testing::TestWithParam<UNITSCASE> {};

// For 61 pixels, 62 x 4 / 8 is 31, which goes up to 32; for 60, 244 / 8 is cut to 30 and stays.
// The padded result is derived from the unpadded one, so each case needs one expected value.
TEST_P(TextUnitsOf, RoundsUpToEvenAndPadsByFour)
{
    const UNITSCASE& c = GetParam();
    EXPECT_EQ(c.unpadded, TextUnits(c.pixels, 8, 0)) << c.pixels << " pixels";
    EXPECT_EQ(c.unpadded + 4, TextUnits(c.pixels, 8, 1)) << c.pixels << " pixels";
    EXPECT_EQ(0, TextUnits(c.pixels, 8, 0) % 2);
}

// (pixels + 1) x 4 / 8, then up to even.
INSTANTIATE_TEST_SUITE_P(Widths, TextUnitsOf,
                         testing::Values(UNITSCASE{0, 0}, UNITSCASE{1, 2}, UNITSCASE{2, 2},
                                         UNITSCASE{3, 2}, UNITSCASE{5, 4}, UNITSCASE{60, 30},
                                         UNITSCASE{61, 32}, UNITSCASE{62, 32},
                                         UNITSCASE{639, 320}));

TEST(TextUnits, DividesByTheFontsOwnAverageWidth)
{
    EXPECT_EQ(16, TextUnits(61, 16, 0));  // 248 / 16 = 15, up to 16
    EXPECT_EQ(50, TextUnits(99, 8, 0));
    EXPECT_EQ(100, TextUnits(99, 4, 0));
}

TEST(TextUnits, KeepsSixteenBitArithmetic)
{
    // 8192 x 4 wraps to -32768 in 16 bits.
    EXPECT_EQ(-4096, TextUnits(8191, 8, 0));
}

// The argument is the width of all 52 letters together. 286 / 52 is exactly 5.5 and goes up to 6,
// while 285 falls just short and gives 5; 338 / 52 is 6.5 and gives 7.
TEST(DialogBaseUnitX, IsTheRoundedAverageOfTheFiftyTwoLetters)
{
    const int cases[][2] = {{0, 0}, {260, 5}, {285, 5}, {286, 6}, {311, 6}, {312, 6}, {338, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], DialogBaseUnitX(c[0])) << c[0] << " pixels";
}

// The dialog manager makes u units MulDiv(u, base, 4) pixels wide.
int DialogPixels(int units, int baseUnitX)
{
    // Adding 2 before dividing by 4 rounds to the nearest pixel: 38 units at base 6 make (228 + 2)
    // / 4 = 57 pixels.
    return (units * baseUnitX + 2) / 4;
}

TEST(ShownTextUnits, GivesTheFewestEvenUnitsThatHoldThePixels)
{
    for (int base = 4; base <= 9; ++base)
        for (int pixels = 1; pixels <= 400; ++pixels) {
            const int16_t u = ShownTextUnits(pixels, base);
            ASSERT_EQ(0, u % 2) << pixels << " at " << base;
            ASSERT_GE(DialogPixels(u, base), pixels) << pixels << " at " << base;
            // Two units fewer must fall short, which makes u the smallest even answer: for 57
            // pixels at base 6, 36 units make 218 / 4 = 54.
            ASSERT_LT(DialogPixels(u - 2, base), pixels) << pixels << " at " << base;
        }
    EXPECT_EQ(38, ShownTextUnits(57, 6));  // "User name:" under Liberation Sans
    EXPECT_EQ(0, ShownTextUnits(0, 6));
    EXPECT_EQ(0, ShownTextUnits(57, 0)) << "no base unit: nothing to add";
    // 32766 is the largest even number that an int16_t holds.
    EXPECT_EQ(32766, ShownTextUnits(1000000, 1)) << "kept in 16 bits";
}

TEST(PaddedUnits, AddsFourWhenPadded)
{
    EXPECT_EQ(36, PaddedUnits(32, 1));
    EXPECT_EQ(32, PaddedUnits(32, 0));
}

TEST(FallbackTextWidth, CountsFourUnitsPerByte)
{
    EXPECT_EQ(0, FallbackTextWidth(""));
    EXPECT_EQ(20, FallbackTextWidth("Hello"));
    EXPECT_EQ(4 * 300, FallbackTextWidth(std::string(300, 'w').c_str()));
}

// A width of 1 gives 4 / 8, cut to 0. A width of 70000 gives 35000, which becomes -30536 once cut
// to 16 bits.
TEST(ScreenUnits, HalfTheWidthAndHalfTheHeight)
{
    const int32_t widths[][2] = {{640, 320}, {800, 400}, {1024, 512}, {1, 0}};
    for (const auto& w : widths)
        EXPECT_EQ(w[1], ScreenWidthUnits(w[0])) << w[0];
    const int32_t heights[][2] = {{480, 240}, {600, 300}, {768, 384}};
    for (const auto& h : heights)
        EXPECT_EQ(h[1], ScreenHeightUnits(h[0])) << h[0];
    // Computed in 32 bits and cut to 16.
    EXPECT_EQ(int16_t(70000 * 4 / 8), ScreenWidthUnits(70000));
}

}  // namespace
