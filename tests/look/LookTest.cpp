// The designed look: what both front-ends build their windows from.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gauge/WindowGeometry.h"
#include "look/GadgetLook.h"

namespace {

struct FontCase {
    const char* Name;
    FontLook Font;
    int Pixels;
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const FontCase& c) { return out << c.Name; }

class CharacterPixelsTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(CharacterPixelsTest, PointsBecomeTheNearestPixelAt96ToTheInch)
{
    EXPECT_EQ(CharacterPixels(GetParam().Font), GetParam().Pixels);
}

// Points are multiplied by 96 / 72: 14 gives 18.67 and so 19, 10 gives 13.33 and so 13, 9 gives
// exactly 12. Sizes already in pixels pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Sizes, CharacterPixelsTest,
    ::testing::Values(FontCase{"Points14", {"Verdana", 14, FontUnit::Points}, 19},
        FontCase{"Points10", {"Verdana", 10, FontUnit::Points}, 13},
        FontCase{"Points9", {"Verdana", 9, FontUnit::Points}, 12},
        FontCase{"Pixels12", {"Verdana", 12, FontUnit::Pixels}, 12}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MainWindowLook, TheFirstLayoutIsTheDesignedPanelAndLabels)
{
    const MainWindowLook look = DesignedMainWindow();
    EXPECT_EQ(look.Caption, "Sorvane");
    EXPECT_EQ(look.Background, Black);
    EXPECT_EQ(look.Frame, (PixelRect{0, 0, 577, 532}));
    // The panel lies along the window's lower edge: 482 + 50 = 532.
    EXPECT_EQ(look.TitlePanel, (PixelRect{0, 482, 577, 50}));

    const FontLook verdana14{"Verdana", 14, FontUnit::Points, FontWeight::Normal, false};
    // Label boxes count from the panel's corner, not the window's, which is why their top is 13
    // and not 495.
    EXPECT_EQ(look.TitleLabel,
        (PanelLabelLook{{12, 13, 162, 25}, "Sorvane", verdana14, {30, 102, 130}, TextAlignment::Left}));
    EXPECT_EQ(
        look.UsageLabel, (PanelLabelLook{{485, 13, 77, 25}, "0", verdana14, {190, 190, 190}, TextAlignment::Right}));
    // The usage label's right edge keeps 15 pixels inside the panel's, as every later layout has it.
    EXPECT_EQ(look.TitlePanel.Right() - look.UsageLabel.Box.Right(), 15);

    // The first layout has the same type as the one ComputeWindowLayout returns for the gauges, so
    // its fields must repeat the numbers of the look above.
    const WindowLayout layout = DesignedWindowLayout(look);
    EXPECT_EQ(layout.WindowWidth, 577);
    EXPECT_EQ(layout.WindowHeight, 532);
    EXPECT_EQ(layout.PanelHeight, 50);
    EXPECT_EQ(layout.TitlePanel, look.TitlePanel);
    EXPECT_TRUE(layout.TitleVisible);
    EXPECT_EQ(layout.LabelFontSize, 14);
    EXPECT_EQ(layout.LabelTop, 13);
    EXPECT_EQ(layout.TitleLabelLeft, 12);
    EXPECT_EQ(layout.UsageLabelLeft, 485);
}

TEST(MainWindowLook, ALaterLayoutPlacesTheUsageLabelAsTheDesignDoes)
{
    // The gauges' layout keeps the label where the look puts it on a panel of the same width.
    LayoutInput input;
    input.CoreCount = 1;
    input.ScreenWidth = 1920;
    input.ScreenHeight = 1080;
    const WindowLayout oneGauge = ComputeWindowLayout(input);
    const MainWindowLook look = DesignedMainWindow();
    // Measured from the panel's right edge, since the label keeps its distance from there: 577 -
    // 485 = 92.
    EXPECT_EQ(oneGauge.TitlePanel.Width - oneGauge.UsageLabelLeft, look.TitlePanel.Width - look.UsageLabel.Box.Left);
    EXPECT_EQ(oneGauge.LabelTop, look.UsageLabel.Box.Top);
    EXPECT_EQ(oneGauge.LabelFontSize, look.UsageLabel.Font.Size);
}

TEST(AboutWindowLook, EveryControlBackToFrontWithItsWordsAndTargets)
{
    const AboutWindowLook look = DesignedAboutWindow();
    EXPECT_EQ(look.Caption, "About");
    EXPECT_EQ(look.ClientWidth, 569);
    EXPECT_EQ(look.ClientHeight, 320);
    EXPECT_EQ(look.Background, Black);
    EXPECT_EQ(look.WindowFont, (FontLook{"Tahoma", 11, FontUnit::Pixels, FontWeight::Normal, false}));

    // Joining the names checks the set of controls and their order in one comparison. The order is
    // the stacking, so okOutline must come before okButton and titleBand before bandCaption; a
    // control added to the look has to be added here at its place.
    std::string order;
    for (const AboutControlLook& control : look.Controls) order += control.Name + " ";
    EXPECT_EQ(order,
        "noticeLabel emblem websiteLink termsLink contactLink titleLabel brandCaption brandValue typeCaption "
        "typeValue speedCaption speedValue okOutline okButton titleBand bandCaption ");

    // The double space here and the blank after the colon below belong to the texts.
    EXPECT_EQ(look.Control("titleLabel").Text, "Sorvane  1.20");
    EXPECT_EQ(look.Control("brandCaption").Text, "CPU Brand: ");
    EXPECT_EQ(look.Control("termsLink").Link, AboutLink::Terms);
    EXPECT_EQ(look.Control("contactLink").Link, AboutLink::Contact);
    EXPECT_EQ(look.Control("websiteLink").Font, (FontLook{"Verdana", 12, FontUnit::Pixels, FontWeight::Normal, true}));
    EXPECT_EQ(look.Control("speedValue").Line, ProcessorLineKind::Speed);
    EXPECT_EQ(look.Control("speedValue").Font.Weight, FontWeight::Bold);
    // OK lies exactly over its outline, which serves as its frame.
    EXPECT_EQ(look.Control("okButton").Box, look.Control("okOutline").Box);
    EXPECT_EQ(look.Control("okOutline").Box, (PixelRect{251, 256, 68, 33}));
    EXPECT_TRUE(look.Control("emblem").KeyOutGround);
    EXPECT_FALSE(look.Control("titleBand").KeyOutGround);
    EXPECT_EQ(look.Control("titleBand").Box, (PixelRect{0, 0, 569, 44}));
}

TEST(AboutWindowLook, AnUnknownControlIsNamedInTheError)
{
    const AboutWindowLook look = DesignedAboutWindow();
    // Caught by hand because the message matters as well as the type: it has to name the control
    // that was asked for. FAIL is reached only when nothing is thrown, and an exception of another
    // type escapes the handler and fails the test.
    try {
        look.Control("cancelButton");
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("cancelButton"), std::string::npos) << error.what();
    }
}

TEST(DialTextLook, BothNumbersSitOnTheFacesLowerEdge)
{
    const DialTextLook look = DesignedDialTexts();
    EXPECT_EQ(look.Font, (FontLook{"Verdana", 14, FontUnit::Points, FontWeight::Normal, false}));
    EXPECT_EQ(look.Ink, (Colour{152, 152, 152}));
    // One top serves the core label and the usage number alike, which keeps both on the same line.
    EXPECT_EQ(look.TextTop, 120);
    EXPECT_EQ(look.CoreColumnWidth, 60);
    EXPECT_EQ(look.UsageRightEdge, 215);
    // The plate spans 161 to 221 across, so it reaches 6 pixels beyond the edge at 215 where the
    // usage number ends.
    EXPECT_EQ(look.ReadoutPlate, (PixelRect{161, 122, 60, 20}));
}

}  // namespace
