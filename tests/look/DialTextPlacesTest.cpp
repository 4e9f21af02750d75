// Where the dial texts go once a front-end has measured them: both front-ends take these places,
// so the numbers stand on the same pixels whatever toolkit draws them.
#include <gtest/gtest.h>

#include <string>

#include "look/DialTextLook.h"

namespace {

// The expected places below are worked out from these values, so changing one means working them
// out again.
DialTextLook SmallLook()
{
    DialTextLook look;
    look.TextTop = 180;
    look.CoreColumnWidth = 60;
    look.UsageRightEdge = 215;
    look.EdgeMargin = 3;
    look.ReadoutPlate = PixelRect{160, 170, 60, 30};
    return look;
}

struct LeftCase {
    const char* Name;
    int Width;
    int CoreLeft;
    int UsageLeft;
};

class TextLeftTest : public ::testing::TestWithParam<LeftCase> {};

TEST_P(TextLeftTest, CoreCentredInItsColumnUsageEndingAtTheRightEdge)
{
    const DialTextLook look = SmallLook();
    EXPECT_EQ(CoreLabelLeft(look, GetParam().Width), GetParam().CoreLeft);
    EXPECT_EQ(UsageNumberLeft(look, GetParam().Width), GetParam().UsageLeft);
}

// The core label starts at (60 - width) / 2, cut towards zero, and the usage number at 215 -
// width. A width of 25 gives 35 / 2 = 17 and 190; 63 gives -3 / 2 = -1, so text that is too wide
// hangs over the column's left edge.
INSTANTIATE_TEST_SUITE_P(Widths, TextLeftTest,
    ::testing::Values(LeftCase{"OneDigit", 12, 24, 203}, LeftCase{"OddRemainderCutTowardsZero", 25, 17, 190},
        LeftCase{"AsWideAsTheColumn", 60, 0, 155}, LeftCase{"WiderThanTheColumn", 63, -1, 152}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DialTextAreas, TheCoreLabelsAreaIsTheColumnAroundTheTextWithItsMargin)
{
    // Down the page the margin of 3 is added on both sides: 180 - 3 = 177 and 23 + 6 = 29.
    EXPECT_EQ(CoreLabelArea(SmallLook(), 23), (PixelRect{0, 177, 60, 29}));
}

struct AreaCase {
    const char* Name;
    PixelRect Plate;
    PixelRect Expected;
};

class UsageAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(UsageAreaTest, TheWidestNumberWithItsMarginAndThePlate)
{
    // "100" 36 wide and 23 high: 176..218 across, 177..206 down, before the plate.
    EXPECT_EQ(UsageNumberArea(SmallLook(), 36, 23, GetParam().Plate), GetParam().Expected);
}

// The result encloses both rectangles: the third plate stretches it to 150..218 and 177..220. An
// empty plate must be left out, or the area would reach to the origin.
INSTANTIATE_TEST_SUITE_P(Plates, UsageAreaTest,
    ::testing::Values(AreaCase{"PlateAroundTheNumber", {160, 170, 60, 40}, {160, 170, 60, 40}},
        AreaCase{"PlateInsideTheNumbersArea", {180, 180, 20, 10}, {176, 177, 42, 29}},
        AreaCase{"PlateReachingLeftAndBelow", {150, 190, 30, 30}, {150, 177, 68, 43}},
        AreaCase{"NoPlate", {}, {176, 177, 42, 29}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
