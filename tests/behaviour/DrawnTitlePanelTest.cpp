// The title panel's pixels as the core composes them, against a fake font and fake files: the
// band, both labels in their boxes as the layout moves them, and a new figure as one copy of its
// box. Plain C++, no toolkit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviour/CommittedArtwork.h"
#include "behaviour/DrawnAboutWindow.h"
#include "behaviour/DrawnTitlePanel.h"
#include "look/GadgetLook.h"

namespace {

class FakeFiles final : public ArtworkFiles {
public:
    std::vector<std::uint8_t> Read(const std::string& name) override
    {
        if (name != "title.png") throw std::runtime_error("artwork: the program holds no file " + name);
        return {name.begin(), name.end()};
    }
    StraightPicture DecodePng(std::span<const std::uint8_t>) override
    {
        return DrawRowGradient(BandDesignedWidth, BandDesignedHeight, BandDarkColour, BandLightColour);
    }
};

// Every character is 6 pixels wide and 10 high, drawn as a block of the ink a pixel wider at the
// left (as a glyph may reach); the corner may fall between pixels and is taken at the pixel
// before it.
class FakeFont final : public TextFont {
public:
    FakeFont(const TextLook& look, int& draws) : look_(look), draws_(draws) {}
    TextExtent Measure(std::string_view text) override { return {static_cast<int>(text.size()) * 6, 10}; }
    void Draw(Picture& part, int left, int top, std::string_view text) override
    {
        ++draws_;
        part.Fill(OpaquePixel(look_.Ink), {left - 1, top, Measure(text).Width + 1, 10});
    }

private:
    TextLook look_;
    int& draws_;
};

class FakeFonts final : public TextFonts {
public:
    int Draws = 0;
    std::vector<TextLook> Made;
    std::unique_ptr<TextFont> FontFor(const TextLook& look) override
    {
        Made.push_back(look);
        return std::make_unique<FakeFont>(look, Draws);
    }
};

constexpr std::uint32_t TitleInk = 0xFF1E6682u, UsageInk = 0xFFBEBEBEu;

class DrawnTitlePanelTest : public ::testing::Test {
protected:
    FakeFiles files;
    CommittedArtwork artwork{files};
    FakeFonts fonts;
    DrawnTitlePanel panel{DesignedMainWindow(), 1.0, fonts, artwork};
    std::uint32_t At(int x, int y) const { return panel.Pixels().Pixel(x, y); }
};

TEST_F(DrawnTitlePanelTest, TheDesignedPanelShowsTheBandAndBothLabels)
{
    ASSERT_EQ(panel.Pixels().Width(), 577);
    ASSERT_EQ(panel.Pixels().Height(), 50);
    // The name, 7 characters, left in its box at (12, 13) of 162 x 25: 10 high, centred from
    // top to bottom at 7.5.
    const struct {
        const char* What;
        int X;
        int Y;
        std::uint32_t Colour;
    } probes[] = {
        {"band's top row", 300, 0, BandDarkColour},
        {"band's last row", 300, 49, BandLightColour},
        {"name", 12, 20, TitleInk},
        {"name's last column", 12 + 41, 20, TitleInk},
        {"past the name", 12 + 42, 20, 0},  // band: checked below
        {"name cut at its box's left edge", 11, 20, 0},
        // "0" right in its box at (485, 13) of 77 x 25.
        {"figure", 485 + 76, 20, UsageInk},
        {"figure's first column", 485 + 71, 20, UsageInk},
        {"figure's overhang", 485 + 70, 20, UsageInk},
    };
    for (const auto& probe : probes) {
        if (probe.Colour)
            EXPECT_EQ(At(probe.X, probe.Y), probe.Colour) << probe.What;
        else
            EXPECT_NE(At(probe.X, probe.Y), TitleInk) << probe.What;
    }
    EXPECT_EQ(panel.UsageText(), "0");
    // Each label in its own face and ink at the panel's size.
    ASSERT_EQ(fonts.Made.size(), 2u);
    EXPECT_EQ(fonts.Made[0].Font, DesignedMainWindow().TitleLabel.Font);
    EXPECT_EQ(fonts.Made[1].Ink, (Colour{190, 190, 190}));
}

TEST_F(DrawnTitlePanelTest, ANewFigureIsACopyOfItsBoxAsIfComposedWhole)
{
    const int draws = fonts.Draws;
    EXPECT_EQ(panel.ShowUsage(42), (PixelRect{485, 13, 77, 25}));
    EXPECT_EQ(panel.ShowUsage(42), PixelRect{}) << "unchanged";
    EXPECT_EQ(fonts.Draws, draws) << "the figures were drawn once, with the layout";
    EXPECT_EQ(panel.UsageText(), "42");
    EXPECT_EQ(At(485 + 76 - 12, 20), UsageInk);
    EXPECT_EQ(At(485 + 76 - 13 - 1, 20), At(485 + 2, 20)) << "band left of the figure";

    // The same pixels as a panel whose look shows that figure from the start.
    MainWindowLook look = DesignedMainWindow();
    look.UsageLabel.Text = "42";
    DrawnTitlePanel whole(look, 1.0, fonts, artwork);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 577; ++x) ASSERT_EQ(At(x, y), whole.Pixels().Pixel(x, y)) << x << "," << y;

    // Out of range figures are held to it.
    panel.ShowUsage(250);
    EXPECT_EQ(panel.UsageText(), "100");
    panel.ShowUsage(-3);
    EXPECT_EQ(panel.UsageText(), "0");
}

TEST_F(DrawnTitlePanelTest, TheLayoutMovesTheLabelsAndHidesTheName)
{
    WindowLayout layout = DesignedWindowLayout(DesignedMainWindow());
    layout.TitlePanel = PixelRect{0, 85, 115, 25};
    layout.TitleVisible = false;
    layout.LabelFontSize = 10;
    layout.LabelTop = 4;
    layout.UsageLabelLeft = 23;
    panel.ShowUsage(7);
    panel.SetLayout(layout);

    ASSERT_EQ(panel.Pixels().Width(), 115);
    ASSERT_EQ(panel.Pixels().Height(), 25);
    EXPECT_EQ(panel.Area(), layout.TitlePanel);
    EXPECT_EQ(panel.TitleBox(), PixelRect{});
    EXPECT_EQ(panel.UsageBox(), (PixelRect{23, 4, 77, 25}));
    EXPECT_EQ(At(23 + 76, 12), UsageInk) << "the figure kept, at its new place";
    EXPECT_NE(At(12, 12), TitleInk) << "no name";
    EXPECT_EQ(fonts.Made.back().Font.Size, 10);
    // The band squeezed into the panel's 25 rows, each taking every other row's colour.
    const StraightPicture band =
        DrawRowGradient(BandDesignedWidth, BandDesignedHeight, BandDarkColour, BandLightColour);
    EXPECT_EQ(At(0, 0), band.Pixel(0, 0));
    EXPECT_EQ(At(0, 24), band.Pixel(0, 48));
}

}  // namespace
