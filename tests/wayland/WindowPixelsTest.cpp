/*
 * Checks how the window's picture is kept, faded into a buffer and reported as changed rectangles.
 * Copies are tried at several opacities and past the pictures' edges, and a panel is copied into a
 * window too narrow for it. Row spans are then merged into rectangles: short lists are compared
 * exactly, while a long one is held to full coverage, a limit on wasted area and a limit on the
 * number of rectangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/wayland/WindowPixels.h"

namespace {

TEST(WindowPixels, OpacityFadesEveryPremultipliedChannelAlike)
{
    Picture window(4, 1);
    window.SetPixel(0, 0, 0xFF000000u);  // black
    window.SetPixel(1, 0, 0xFFFFFFFFu);  // white
    window.SetPixel(2, 0, 0xFF1D3F65u);  // the title band's blue
    window.SetPixel(3, 0, 0xFF808080u);
    Picture buffer(4, 1);

    CopyAtOpacity(window, window.Rect(), buffer, 255);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(buffer.Pixel(x, 0), window.Pixel(x, 0));

    CopyAtOpacity(window, window.Rect(), buffer, 128);
    EXPECT_EQ(buffer.Pixel(0, 0), 0x80000000u);
    EXPECT_EQ(buffer.Pixel(1, 0), 0x80808080u);
    // 0x1D * 128 / 255 = 14.6, 0x3F → 31.6, 0x65 → 50.7: rounded, and never above the alpha.
    EXPECT_EQ(buffer.Pixel(2, 0), 0x800F2033u);
    // 0x80 is 128, and 128 * 128 / 255 = 64.25, which rounds to 0x40; the opaque alpha becomes
    // 0x80 like the others.
    EXPECT_EQ(buffer.Pixel(3, 0), 0x80404040u);

    CopyAtOpacity(window, window.Rect(), buffer, 0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(buffer.Pixel(x, 0), 0u);
}

TEST(WindowPixels, OnlyTheAreaIsCopiedAndNothingPastEitherPicture)
{
    Picture window(6, 4);
    window.Fill(0xFF112439u);
    Picture buffer(5, 3);
    buffer.Fill(0x12345678u);

    // The area reaches to x 13 and y 11, but the window ends at 6 x 4 and the buffer at 5 x 3, so
    // only columns 3 and 4 of rows 1 and 2 are written. Source and target use the same
    // coordinates.
    CopyAtOpacity(window, {3, 1, 10, 10}, buffer, 255);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 3 && y >= 1;
            EXPECT_EQ(buffer.Pixel(x, y), inside ? 0xFF112439u : 0x12345678u) << x << "," << y;
        }
    }
}

TEST(WindowPixels, ThePanelGoesWhereItStandsAndIsCutAtTheWindowsEdge)
{
    WindowPixels pixels;
    pixels.Resize(8, 6, Colour{0, 0, 0});
    EXPECT_EQ(pixels.Pixels().Pixel(7, 5), 0xFF000000u);

    Picture panel(10, 2);  // wider than the window: the layout may cut it short
    panel.Fill(0xFF1D3F65u);
    // The last rectangle counts in the panel's own pixels. Shifted by the panel's place it is {6,
    // 4, 4, 2}, and the window's width of 8 leaves 2 columns of it. Pixel (5, 4) stays black
    // although the panel is blue there, because it lies outside the changed part.
    const PixelRect changed = pixels.CopyPanel(panel, {0, 4, 10, 2}, {6, 0, 4, 2});
    EXPECT_EQ(changed, (PixelRect{6, 4, 2, 2}));
    EXPECT_EQ(pixels.Pixels().Pixel(5, 4), 0xFF000000u);
    EXPECT_EQ(pixels.Pixels().Pixel(6, 4), 0xFF1D3F65u);
    EXPECT_EQ(pixels.Pixels().Pixel(7, 5), 0xFF1D3F65u);
    EXPECT_EQ(pixels.Pixels().Pixel(7, 3), 0xFF000000u);

    // Nothing changed, nothing to damage.
    EXPECT_TRUE(pixels.CopyPanel(panel, {0, 4, 10, 2}, {}).IsEmpty());
}

std::vector<PixelRect> Covered(const std::vector<RowSpan>& spans)
{
    std::vector<PixelRect> rects;
    SpanCover cover;
    cover.Cover(spans, [&rects](const PixelRect& rect) { rects.push_back(rect); });
    return rects;
}

TEST(WindowPixels, SpansGoTogetherOnlyWhereTheRectangleWastesLittle)
{
    struct Case {
        const char* name;
        // A span is row, left, right and height, with right one past its last pixel. In the first
        // case the spans fill columns 5 and 6 of rows 2 to 5, hence {5, 2, 2, 4}.
        std::vector<RowSpan> spans;
        std::vector<PixelRect> rects;
    };
    const Case cases[] = {
        {"an upright needle's rows are one rectangle", {{2, 5, 7, 1}, {3, 5, 7, 2}, {5, 5, 7, 1}}, {{5, 2, 2, 4}}},
        {"two needles in the same rows stay apart, the gap between them left out",
            {{0, 0, 4, 1}, {0, 300, 304, 1}, {1, 0, 4, 1}, {1, 300, 304, 1}}, {{0, 0, 4, 2}, {300, 0, 4, 2}}},
        {"empty spans add nothing", {{2, 9, 9, 1}, {3, 1, 1, 4}}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Covered(c.spans), c.rects) << c.name;
}

TEST(WindowPixels, EverySpansPixelIsCoveredAndFewMoreThanThem)
{
    // Two long needles, one flat and one steep, drawn in bands of two rows, as the board lists
    // them: band by band, left to right.
    std::vector<RowSpan> spans;
    for (int y = 0; y < 200; y += 2) {
        // The flat needle ends before column 602 and the steep one starts at 700, so no spans
        // overlap and their summed areas are a true pixel count.
        spans.push_back({y, 3 * y, 3 * y + 8, 2});
        spans.push_back({y, 700 + y / 4, 703 + y / 4, 2});
    }
    const std::vector<PixelRect> rects = Covered(spans);

    Picture covered(1000, 200);
    covered.Fill(0u);
    long long coveredArea = 0;
    for (const PixelRect& rect : rects) {
        covered.Fill(1u, rect);
        // Overlapping rectangles count twice here, which only makes the limit below stricter.
        coveredArea += rect.Area();
    }
    long long spanArea = 0;
    for (const RowSpan& span : spans) {
        spanArea += span.Rect().Area();
        for (int y = span.Y; y < span.Y + span.Height; ++y)
            for (int x = span.Left; x < span.Right; ++x) ASSERT_EQ(covered.Pixel(x, y), 1u) << x << "," << y;
    }
    // The spare area allowed is a fraction of the spans' area plus SparePixels for each rectangle.
    // Both sides are multiplied by the denominator to stay in whole numbers.
    EXPECT_LE(coveredArea * SpanCover::SpareDenominator,
        spanArea * SpanCover::SpareNumerator +
            static_cast<long long>(rects.size()) * SpanCover::SparePixels * SpanCover::SpareDenominator);
    // Far fewer rectangles than spans: the compositor pays for each.
    EXPECT_LT(rects.size() * 4, spans.size());
}

}  // namespace
