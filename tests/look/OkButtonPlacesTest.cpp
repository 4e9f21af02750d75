// The OK button's caption and pressed fill, placed once for every toolkit.
#include <gtest/gtest.h>

#include <string>

#include "look/AboutWindowLook.h"

namespace {

struct CaptionCase {
    const char* Name;
    PixelRect Box;
    double Width;
    double Height;
    // Holds the exact corner first, then the same corner on whole pixels.
    CaptionPlace Expected;
};

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, CentredInTheBoxOnWholePixelsAtOrBefore)
{
    const CaptionCase& c = GetParam();
    EXPECT_EQ(CentredCaption(c.Box, c.Width, c.Height), c.Expected);
}

// The corner is the box's edge plus half the space left over: 251 + (68 - 23) / 2 = 273.5, taken
// down to 273. Rounding goes down and not towards zero, which shows left of the origin: -10 + (20
// - 23) / 2 = -11.5 becomes -12.
INSTANTIATE_TEST_SUITE_P(Captions, CaptionTest,
    ::testing::Values(CaptionCase{"EvenRemainders", {251, 256, 68, 33}, 22, 17, {{274, 264}, 274, 264}},
        CaptionCase{"OddRemainders", {251, 256, 68, 33}, 23, 16, {{273.5, 264.5}, 273, 264}},
        CaptionCase{"FractionalMeasure", {251, 256, 68, 33}, 21.25, 15, {{274.375, 265}, 274, 265}},
        CaptionCase{"FillsTheBox", {0, 0, 20, 10}, 20, 10, {{0, 0}, 0, 0}},
        CaptionCase{"WiderThanTheBoxLeftOfTheOrigin", {-10, 10, 20, 10}, 23, 10, {{-11.5, 10}, -12, 10}},
        CaptionCase{"AtTwiceTheScale", {502, 512, 136, 66}, 45, 33, {{547.5, 528.5}, 547, 528}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(OkPressedFill, InsideTheOnePixelFrame)
{
    // One pixel goes on each side, so the corner moves by 1 and both lengths shrink by 2.
    EXPECT_EQ(OkPressedFill(PixelRect{251, 256, 68, 33}), (PixelRect{252, 257, 66, 31}));
}

}  // namespace
