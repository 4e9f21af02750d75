// One routine scales every window's look: boxes by their edges, lengths and font sizes to the
// nearest pixel, halves away from zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "look/GadgetLook.h"

namespace {

struct ScaleCase {
    const char* Name;
    double Factor;
    PixelRect Frame;  // the main window
    PixelRect Panel;
    PixelRect UsageLabel;
    int LabelPoints;
    int AboutWidth;
    int AboutHeight;
    PixelRect OkBox;
    PixelRect WebsiteCorner;  // labels give only their corner
    int OkPixels;
    int WindowFontPixels;
    int DialTextTop;
    int UsageRightEdge;
    int EdgeMargin;
    PixelRect Plate;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.Name; }

class ScaledLookTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledLookTest, EveryBoxLengthAndFontSizeIsMultiplied)
{
    const ScaleCase& c = GetParam();
    const GadgetLook look = ScaledLook(DesignedLook(), c.Factor);

    EXPECT_EQ(look.MainWindow.Frame, c.Frame);
    EXPECT_EQ(look.MainWindow.TitlePanel, c.Panel);
    EXPECT_EQ(look.MainWindow.UsageLabel.Box, c.UsageLabel);
    EXPECT_EQ(look.MainWindow.UsageLabel.Font.Size, c.LabelPoints);
    EXPECT_EQ(look.MainWindow.TitleLabel.Font.Size, c.LabelPoints);

    const AboutWindowLook& about = look.AboutWindow;
    EXPECT_EQ(about.ClientWidth, c.AboutWidth);
    EXPECT_EQ(about.ClientHeight, c.AboutHeight);
    EXPECT_EQ(about.Control("okOutline").Box, c.OkBox);
    EXPECT_EQ(about.Control("okButton").Box, c.OkBox);
    EXPECT_EQ(about.Control("websiteLink").Box, c.WebsiteCorner);
    EXPECT_EQ(about.Control("okButton").Font.Size, c.OkPixels);
    EXPECT_EQ(about.WindowFont.Size, c.WindowFontPixels);

    EXPECT_EQ(look.DialTexts.TextTop, c.DialTextTop);
    EXPECT_EQ(look.DialTexts.UsageRightEdge, c.UsageRightEdge);
    EXPECT_EQ(look.DialTexts.EdgeMargin, c.EdgeMargin);
    EXPECT_EQ(look.DialTexts.ReadoutPlate, c.Plate);

    // Boxes that meet at the design still meet: the panel ends where the window does, and the
    // title band spans the About window.
    EXPECT_EQ(look.MainWindow.TitlePanel.Bottom(), look.MainWindow.Frame.Bottom());
    EXPECT_EQ(look.MainWindow.TitlePanel.Right(), look.MainWindow.Frame.Right());
    EXPECT_EQ(about.Control("titleBand").Box.Right(), about.ClientWidth);
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaledLookTest,
    ::testing::Values(ScaleCase{"One", 1.0, {0, 0, 577, 532}, {0, 482, 577, 50}, {485, 13, 77, 25}, 14, 569, 320,
                          {251, 256, 68, 33}, {19, 150, 0, 0}, 13, 11, 120, 215, 3, {161, 122, 60, 20}},
        ScaleCase{"Two", 2.0, {0, 0, 1154, 1064}, {0, 964, 1154, 100}, {970, 26, 154, 50}, 28, 1138, 640,
            {502, 512, 136, 66}, {38, 300, 0, 0}, 26, 22, 240, 430, 6, {322, 244, 120, 40}},
        // 577 x 1.5 = 865.5 and 485 x 1.5 = 727.5 round up; the OK box's 376.5 and 433.5 edges
        // too, so its width comes from its edges (377 to 479), not from 68 x 1.5.
        ScaleCase{"OneAndAHalf", 1.5, {0, 0, 866, 798}, {0, 723, 866, 75}, {728, 20, 115, 37}, 21, 854, 480,
            {377, 384, 102, 50}, {29, 225, 0, 0}, 20, 17, 180, 323, 5, {242, 183, 90, 30}},
        // Halves are taken away from zero in a smaller window too: 13 x 0.5 = 6.5 becomes 7.
        ScaleCase{"Half", 0.5, {0, 0, 289, 266}, {0, 241, 289, 25}, {243, 7, 38, 12}, 7, 285, 160, {126, 128, 34, 17},
            {10, 75, 0, 0}, 7, 6, 60, 108, 2, {81, 61, 30, 10}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ScaledLook, AFactorOfOneChangesNothing) { EXPECT_EQ(ScaledLook(DesignedLook(), 1.0), DesignedLook()); }

TEST(ScaledLook, NoFontShrinksToNothing)
{
    const GadgetLook tiny = ScaledLook(DesignedLook(), 0.01);
    EXPECT_EQ(tiny.MainWindow.TitleLabel.Font.Size, 1);
    EXPECT_EQ(tiny.AboutWindow.Control("titleLabel").Font.Size, 1);
    // A control without text keeps its empty font.
    EXPECT_TRUE(tiny.AboutWindow.Control("emblem").Font.Family.empty());
    EXPECT_EQ(tiny.AboutWindow.Control("emblem").Font.Size, 0);
}

TEST(ScaledLook, TheMenuGrowsInEveryLengthButItsDelay)
{
    const MenuLook designed = DesignedLook().Menu;
    const MenuLook menu = ScaledLook(DesignedLook(), 1.5).Menu;
    EXPECT_EQ(menu.Font.Size, 14);  // 9 points x 1.5 = 13.5
    EXPECT_EQ(menu.RowHeight, 33);
    EXPECT_EQ(menu.MinimumWidth, 180);
    EXPECT_EQ(menu.TextLeft, 42);
    EXPECT_EQ(menu.TextRightGap, 35);  // 34.5
    EXPECT_EQ(menu.ArrowColumn, 18);
    EXPECT_EQ(menu.FrameWidth, 2);      // 1.5
    EXPECT_EQ(menu.SubmenuOverlap, 2);  // 1.5
    EXPECT_EQ(menu.CheckBox, (PixelRect{12, 6, 21, 21}));
    EXPECT_EQ(menu.RadioDot, (PixelRect{18, 12, 9, 9}));
    // Counted back from the row's right edge: -10 x 1.5 and -6 x 1.5 (-9) are its edges.
    EXPECT_EQ(menu.Arrow, (PixelRect{-15, 12, 6, 11}));
    EXPECT_EQ(menu.SubmenuDelayMs, designed.SubmenuDelayMs);
    EXPECT_EQ(menu.HighlightFill, designed.HighlightFill);
}

class BadFactorTest : public ::testing::TestWithParam<double> {};

TEST_P(BadFactorTest, IsRefusedWithItsValueNamed)
{
    try {
        ScaledLook(DesignedLook(), GetParam());
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("factor"), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, BadFactorTest,
    ::testing::Values(0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()));

}  // namespace

namespace {

struct DpiCase {
    double Dpi;
    double Scale;
};

void PrintTo(const DpiCase& c, std::ostream* out) { *out << c.Dpi << " dpi"; }

class DesktopScaleTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DesktopScaleTest, IsTheNearestQuarterAtLeastOne)
{
    EXPECT_EQ(DesktopScaleForDpi(GetParam().Dpi), GetParam().Scale);
}

INSTANTIATE_TEST_SUITE_P(Dpis, DesktopScaleTest,
    ::testing::Values(DpiCase{96, 1.0}, DpiCase{93, 1.0}, DpiCase{101, 1.0}, DpiCase{72, 1.0}, DpiCase{108, 1.25},
        DpiCase{120, 1.25}, DpiCase{144, 1.5}, DpiCase{168, 1.75}, DpiCase{192, 2.0}, DpiCase{240, 2.5},
        DpiCase{288, 3.0}, DpiCase{480, 5.0}, DpiCase{9600, 5.0},
        // none stated, or nonsense: the designed look
        DpiCase{0, 1.0}, DpiCase{-192, 1.0}, DpiCase{std::numeric_limits<double>::quiet_NaN(), 1.0},
        DpiCase{std::numeric_limits<double>::infinity(), 1.0}));

TEST(LookAtScale, IsTheDesignedLookScaled)
{
    EXPECT_EQ(LookAtScale(1.0), DesignedLook());
    EXPECT_EQ(LookAtScale(1.5), ScaledLook(DesignedLook(), 1.5));
    EXPECT_EQ(LookAtScale(2.0).AboutWindow.ClientWidth, 1138);
    EXPECT_EQ(LookAtScale(2.0).AboutWindow.ClientHeight, 640);
}

}  // namespace
