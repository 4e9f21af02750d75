// Pictures reduced by averaging areas: exact block means, clear pixels that do not tint, and an
// edge that stays sharp where an enlargement would blur it.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "resources/AreaAveraging.h"

namespace {

std::uint32_t Opaque(std::uint32_t grey) { return 0xFF000000u | grey << 16 | grey << 8 | grey; }

TEST(AreaAveraging, WholeFactorsGiveEachBlocksRoundedMean)
{
    // Greys that differ in every pixel, so that any misplaced block or weight shows.
    StraightPicture picture(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) picture.Row(y)[x] = Opaque(static_cast<std::uint32_t>((x * 37 + y * 53) % 256));
    const struct {
        int Factor;
    } factors[] = {{1}, {2}, {3}, {6}};
    for (const auto& row : factors) {
        SCOPED_TRACE(row.Factor);
        const int size = 6 / row.Factor;
        const StraightPicture reduced = AreaAveraged(picture, size, size);
        ASSERT_EQ(reduced.Width, size);
        ASSERT_EQ(reduced.Height, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                std::uint32_t sum = 0;
                for (int by = 0; by < row.Factor; ++by)
                    for (int bx = 0; bx < row.Factor; ++bx)
                        sum += picture.Pixel(x * row.Factor + bx, y * row.Factor + by) & 0xFF;
                const std::uint32_t count = static_cast<std::uint32_t>(row.Factor * row.Factor);
                EXPECT_EQ(reduced.Pixel(x, y), Opaque((sum + count / 2) / count)) << x << "," << y;
            }
    }
}

TEST(AreaAveraging, ClearPixelsLendNoColour)
{
    StraightPicture picture(2, 1);
    picture.Row(0)[0] = 0xFFC01020;  // opaque red
    picture.Row(0)[1] = 0x0000FF00;  // clear, with a green nobody sees
    EXPECT_EQ(AreaAveraged(picture, 1, 1).Pixel(0, 0), 0x80C01020u);
    picture.Row(0)[0] = 0x00C01020;
    EXPECT_EQ(AreaAveraged(picture, 1, 1).Pixel(0, 0), 0u);
}

// The About window's emblem is drawn at 256 and reduced to 96 at a scale of 2: an edge on the
// drawing's grid stays a step from black to white, and one between target pixels spreads over
// one pixel only, where the 48-pixel picture enlarged would spread it over two or three.
TEST(AreaAveraging, ReductionKeepsEdgesSharp)
{
    const struct {
        int Edge;          // first white column of the 256-wide drawing
        int LastBlack;     // of the 96-wide reduction
        int FirstWhite;
    } edges[] = {{128, 47, 48}, {100, 36, 38}, {1, -1, 1}};
    for (const auto& row : edges) {
        SCOPED_TRACE(row.Edge);
        StraightPicture drawing(256, 256, Opaque(0));
        for (int y = 0; y < 256; ++y)
            for (int x = row.Edge; x < 256; ++x) drawing.Row(y)[x] = Opaque(255);
        const StraightPicture reduced = AreaAveraged(drawing, 96, 96);
        for (int y : {0, 50, 95}) {
            for (int x = 0; x <= row.LastBlack; ++x) ASSERT_EQ(reduced.Pixel(x, y), Opaque(0)) << x << "," << y;
            for (int x = row.FirstWhite; x < 96; ++x) ASSERT_EQ(reduced.Pixel(x, y), Opaque(255)) << x << "," << y;
        }
    }
    // The one column between, where there is one, holds the share of white it covers: 37.5 of
    // 96 columns is half of column 37; column 0 covers 8/3 drawn columns, 5/3 of them white.
    StraightPicture drawing(256, 1, Opaque(0));
    for (int x = 100; x < 256; ++x) drawing.Row(0)[x] = Opaque(255);
    EXPECT_EQ(AreaAveraged(drawing, 96, 1).Pixel(37, 0), Opaque(128));
    for (int x = 1; x < 100; ++x) drawing.Row(0)[x] = Opaque(255);
    EXPECT_EQ(AreaAveraged(drawing, 96, 1).Pixel(0, 0), Opaque(159));
}

TEST(AreaAveraging, RefusesEmptyPicturesAndSizes)
{
    const StraightPicture picture(4, 4, Opaque(9));
    EXPECT_THROW(AreaAveraged(picture, 0, 4), std::invalid_argument);
    EXPECT_THROW(AreaAveraged(picture, 4, -1), std::invalid_argument);
    EXPECT_THROW(AreaAveraged(StraightPicture(), 2, 2), std::invalid_argument);
    StraightPicture damaged(4, 4);
    damaged.Pixels.pop_back();
    EXPECT_THROW(AreaAveraged(damaged, 2, 2), std::invalid_argument);
}

}  // namespace
