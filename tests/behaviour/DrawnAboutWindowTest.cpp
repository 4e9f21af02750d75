// The About window's pixels as the core composes them, against a fake font and fake files: where
// each part lands, what a new processor line or OK held composes again, and what lies under the
// pointer. Plain C++, no toolkit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviour/CommittedArtwork.h"
#include "behaviour/DrawnAboutWindow.h"
#include "compositor/PictureStretch.h"
#include "look/GadgetLook.h"
#include "resources/EmblemArt.h"

namespace {

// The About window's committed pictures; a picture's "bytes" are its name.
class FakeFiles final : public ArtworkFiles {
public:
    std::vector<std::uint8_t> Read(const std::string& name) override
    {
        if (!pictures_.count(name)) throw std::runtime_error("artwork: the program holds no file " + name);
        return {name.begin(), name.end()};
    }
    StraightPicture DecodePng(std::span<const std::uint8_t> bytes) override
    {
        return pictures_.at(std::string(bytes.begin(), bytes.end()));
    }

private:
    std::map<std::string, StraightPicture> pictures_{
        {"about_band.png", DrawRowGradient(BandDesignedWidth, BandDesignedHeight, BandLightColour, BandDarkColour)},
        {"about_emblem.png", DrawEmblem(EmblemDesignedSize, EmblemGround::Black)}};
};

// Every character is 6 pixels wide and as high as the font's size. A text fills its box with its
// ink and, like a real glyph, reaches a pixel past its left edge.
class FakeFont final : public TextFont {
public:
    FakeFont(const TextLook& look, int& draws) : look_(look), draws_(draws) {}
    TextExtent Measure(std::string_view text) override { return {static_cast<int>(text.size()) * 6, look_.Font.Size}; }
    void Draw(Picture& part, int left, int top, std::string_view text) override
    {
        ++draws_;
        const TextExtent extent = Measure(text);
        part.Fill(OpaquePixel(look_.Ink), {left - 1, top, extent.Width + 1, extent.Height});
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

constexpr std::uint32_t Black = 0xFF000000u, Frame = 0xFF565861u, Held = 0xFF181818u, Grey = 0xFF4F5151u,
                        Orange = 0xFFDB8B33u, Blue = 0xFF247D9Fu;

class DrawnAboutWindowTest : public ::testing::Test {
protected:
    FakeFiles files;
    CommittedArtwork artwork{files};
    FakeFonts fonts;
    DrawnAboutWindow drawn{DesignedAboutWindow(), fonts, artwork};

    std::size_t Index(const char* name) const { return drawn.IndexOf(name); }
    std::uint32_t At(int x, int y) const { return drawn.Pixels().Pixel(x, y); }
};

struct Probe {
    const char* What;
    int X;
    int Y;
    std::uint32_t Colour;
};

TEST_F(DrawnAboutWindowTest, EachPartLandsWhereTheLookPutsIt)
{
    ASSERT_EQ(drawn.Pixels().Width(), 569);
    ASSERT_EQ(drawn.Pixels().Height(), 320);
    const Probe probes[] = {
        {"background", 400, 150, Black},
        {"band's top row", 300, 0, BandLightColour},
        {"band's last row", 568, 43, BandDarkColour},
        {"under the band", 300, 44, Black},
        {"band caption over the band", 12, 12, 0xFFAEAFBDu},
        {"title", 104, 72, Blue},
        {"notice", 104, 101, Grey},
        {"brand value, as long as its name", 194 + 10 * 6 - 1, 150, Orange},
        {"past the brand value", 194 + 10 * 6, 150, Black},
        {"a glyph's overhang is cut at its box", 193, 150, Black},
        {"outline's corner", 251, 256, Frame},
        {"outline's far corner", 318, 288, Frame},
        {"inside the outline, at rest", 252, 257, Black},
        // "OK" is 12 x 13 in the fake font: centred in 68 x 33.
        {"OK's caption", 251 + 28, 256 + 10, Grey},
        {"left of OK's caption and its overhang", 251 + 26, 256 + 10, Black},
        {"emblem's ground is keyed out", 22, 72 + 47, Black},
    };
    for (const Probe& probe : probes) EXPECT_EQ(At(probe.X, probe.Y), probe.Colour) << probe.What;
    // The emblem's own design is there.
    EXPECT_NE(At(22 + 24, 72 + 24), Black);
    // Fonts as the look says, smoothed as the desktop smooths, one for each face and ink.
    EXPECT_EQ(fonts.Made.front(),
        (TextLook{DesignedAboutWindow().Control("noticeLabel").Font, Colour{0x4F, 0x51, 0x51}, false}));
    EXPECT_EQ(fonts.Made.size(), 6u);
}

TEST_F(DrawnAboutWindowTest, EmblemShowsTheBackgroundWhereItsGroundWas)
{
    AboutWindowLook look = DesignedAboutWindow();
    look.Background = Colour{10, 20, 30};
    DrawnAboutWindow other(look, fonts, artwork);
    EXPECT_EQ(other.Pixels().Pixel(22, 72 + 47), 0xFF0A141Eu);
    EXPECT_EQ(other.Pixels().Pixel(22 + 24, 72 + 24), drawn.Pixels().Pixel(22 + 24, 72 + 24));
}

TEST_F(DrawnAboutWindowTest, ANewLineComposesOnlyTheOldAndNewBoxesAndLooksAsIfDrawnWhole)
{
    const std::size_t brand = Index("brandValue");
    const PixelRect before = drawn.Box(brand);
    struct Step {
        const char* Text;
        int Width;
    };
    for (const Step step : {Step{"Fake Core 9000 @ 2.40GHz", 24 * 6}, Step{"x", 6}, Step{"", 0}}) {
        SCOPED_TRACE(step.Text);
        const PixelRect old = drawn.Box(brand);
        const int drawsBefore = fonts.Draws;
        const PixelRect changed = drawn.SetLabelText(brand, step.Text);

        EXPECT_EQ(drawn.Box(brand), (PixelRect{before.Left, before.Top, step.Width, 12}));
        EXPECT_EQ(drawn.Text(brand), step.Text);
        const int right = std::max(old.Left + old.Width, before.Left + step.Width);
        EXPECT_EQ(changed, (PixelRect{before.Left, before.Top, right - before.Left, 12}));
        // Only the texts over the changed pixels are drawn again (the new one, if any).
        EXPECT_EQ(fonts.Draws - drawsBefore, step.Width > 0 ? 1 : 0);

        // The same pixels as a window made with that line from the start.
        AboutWindowLook look = DesignedAboutWindow();
        look.Controls[brand].Text = step.Text;
        DrawnAboutWindow whole(look, fonts, artwork);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 569; ++x) ASSERT_EQ(At(x, y), whole.Pixels().Pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(drawn.SetLabelText(brand, ""), PixelRect{}) << "nothing changed";
    EXPECT_THROW(drawn.SetLabelText(Index("okButton"), "Close"), std::invalid_argument);
    EXPECT_THROW(drawn.SetLabelText(Index("emblem"), "x"), std::invalid_argument);
}

TEST_F(DrawnAboutWindowTest, OkHeldFillsInsideItsFrameAndAtRestIsAsBefore)
{
    const Picture atRest = drawn.Pixels();
    EXPECT_EQ(drawn.ShowOkPressed(true), (PixelRect{251, 256, 68, 33}));
    EXPECT_EQ(At(252, 257), Held);
    EXPECT_EQ(At(317, 287), Held);
    EXPECT_EQ(At(251, 256), Frame) << "the frame stays";
    EXPECT_EQ(At(251 + 28, 256 + 10), Grey) << "the caption over the fill";
    EXPECT_EQ(drawn.ShowOkPressed(true), PixelRect{});
    drawn.ShowOkPressed(false);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 569; ++x) ASSERT_EQ(At(x, y), atRest.Pixel(x, y)) << x << "," << y;
}

TEST_F(DrawnAboutWindowTest, ThePointerFindsTheFrontMostControl)
{
    struct Case {
        int X;
        int Y;
        const char* Control;  // nullptr: the background
        AboutCursor Cursor;
    };
    const Case cases[] = {
        {400, 150, nullptr, AboutCursor::Arrow},
        {300, 20, "titleBand", AboutCursor::Arrow},
        {14, 14, "bandCaption", AboutCursor::Arrow},  // lies over the band
        {285, 270, "okButton", AboutCursor::Arrow},   // lies over the outline
        {20, 152, "websiteLink", AboutCursor::Hand},
        {19 + 7 * 6, 152, nullptr, AboutCursor::Arrow},  // just past "Website"
        {30, 80, "emblem", AboutCursor::Arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        const AboutControlAt expected = c.Control ? AboutControlAt(Index(c.Control)) : std::nullopt;
        EXPECT_EQ(drawn.ControlAt(c.X, c.Y), expected);
        EXPECT_EQ(drawn.CursorAt(c.X, c.Y), c.Cursor);
    }
    // A label's hit box follows its text.
    drawn.SetLabelText(Index("brandValue"), "A much longer processor brand line");
    EXPECT_EQ(drawn.ControlAt(194 + 30 * 6, 152), AboutControlAt(Index("brandValue")));
}

TEST_F(DrawnAboutWindowTest, AnotherScaleKeepsTheGivenTexts)
{
    drawn.SetLabelText(Index("speedValue"), "2400 MHz");
    drawn.TakeLook(LookAtScale(2.0).AboutWindow);
    EXPECT_EQ(drawn.Pixels().Width(), 1138);
    EXPECT_EQ(drawn.Text(Index("speedValue")), "2400 MHz");
    EXPECT_EQ(drawn.Box(Index("speedValue")), (PixelRect{388, 428, 8 * 6, 24}));
    EXPECT_EQ(drawn.Pixels().Pixel(388, 428), Orange);
    EXPECT_EQ(drawn.Pixels().Pixel(600, 87), BandDarkColour) << "the band's last row, 88 high";

    AboutWindowLook fewer = DesignedAboutWindow();
    fewer.Controls.pop_back();
    EXPECT_THROW(drawn.TakeLook(fewer), std::invalid_argument);
}

// Rows as an unsmoothed toolkit stretch samples them: at each target pixel's centre.
TEST(PictureStretch, SamplesAtPixelCentres)
{
    struct Case {
        int Y;
        int Source;
        int Target;
        int Expected;
    };
    const Case cases[] = {
        {0, 50, 44, 0}, {7, 50, 44, 8}, {43, 50, 44, 49},                      // the About band, shrunk
        {0, 50, 100, 0}, {1, 50, 100, 0}, {2, 50, 100, 1}, {99, 50, 100, 49},  // doubled
        {0, 1, 5, 0}, {4, 1, 5, 0},                                            // one row stretched
    };
    for (const Case& c : cases)
        EXPECT_EQ(StretchedSource(c.Y, c.Source, c.Target), c.Expected)
            << c.Y << " of " << c.Source << "->" << c.Target;

    StraightPicture source(2, 2);
    source.Pixels = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000001u};  // bottom-left keys 3 out
    Picture target(4, 4);
    target.Fill(0xFFFFFFFFu);
    StretchInto(source, target, {0, 0, 4, 4}, {0, 0, 4, 3}, StretchMode::KeyBottomLeft);
    const std::uint32_t expected[4][4] = {
        {1, 1, 2, 2}, {1, 1, 2, 2}, {0xFFFFFF, 0xFFFFFF, 1, 1}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target.Pixel(x, y), 0xFF000000u | expected[y][x]) << x << "," << y;
}

}  // namespace
