/*
 * Takes pictures embedded in the program and compares their size, alpha and colour with known
 * values. A name goes through EmbeddedFile to raw bytes and on through DecodePng to a picture
 * whose pixels lie row by row, with alpha in the top byte and colour in the lower 24 bits. Both
 * steps report trouble as std::runtime_error.
 */
#include "windows/PngPictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "resources/ArtworkManifest.h"

namespace {

std::uint32_t Alpha(std::uint32_t pixel) { return pixel >> 24; }

StraightPicture Embedded(const wchar_t* name) { return DecodePng(EmbeddedFile(name)); }

TEST(PngPictures, EveryListPictureDecodesAtItsSize)
{
    for (const ExpectedPicture& entry : ExpectedListPictures()) {
        // Widens the name one char at a time, which holds as long as the file names are plain
        // ASCII.
        std::wstring name(entry.FileName, entry.FileName + std::char_traits<char>::length(entry.FileName));
        const StraightPicture picture = Embedded(name.c_str());
        EXPECT_EQ(picture.Width, entry.Width) << entry.Name;
        EXPECT_EQ(picture.Height, entry.Height) << entry.Name;
        EXPECT_EQ(picture.Pixels.size(), static_cast<std::size_t>(entry.Width) * entry.Height) << entry.Name;
    }
}

TEST(PngPictures, AlphaStaysStraightAndOpaqueFilesComeOutOpaque)
{
    // The hub ring: transparent corners and hole, an opaque ring of one flat colour whose channels
    // are not darkened by alpha at the ring's soft edge.
    const StraightPicture hub = Embedded(L"hub_gray.png");
    EXPECT_EQ(Alpha(hub.Pixels[0]), 0u);
    // A pixel sits at row * width + column, so 22 * 44 + 22 = 990 is the middle of a picture 44
    // wide.
    EXPECT_EQ(Alpha(hub.Pixels[22 * 44 + 22]), 0u) << "the hole";
    const std::uint32_t ring = hub.Pixels[22 * 44 + 6];  // 16 pixels left of the centre
    EXPECT_EQ(Alpha(ring), 255u);
    EXPECT_EQ(ring & 0xFFFFFFu, 0x868686u);
    // Premultiplied channels would be scaled down at partial alpha, 0x86 to about 0x43 at alpha
    // 128, so one half-transparent pixel with the full colour shows they are straight.
    bool softEdgeKeepsColour = false;
    for (std::uint32_t pixel : hub.Pixels)
        if (Alpha(pixel) > 0 && Alpha(pixel) < 255 && (pixel & 0xFFFFFFu) == 0x868686u) softEdgeKeepsColour = true;
    EXPECT_TRUE(softEdgeKeepsColour);

    // The title band has no alpha of its own: every pixel opaque, one colour per row.
    const StraightPicture title = Embedded(L"title.png");
    for (std::uint32_t pixel : title.Pixels) ASSERT_EQ(Alpha(pixel), 255u);
    EXPECT_EQ(title.Pixels[0] & 0xFFFFFFu, 0x112439u);
    // Row 49, last column of 280: index 13999.
    EXPECT_EQ(title.Pixels[49 * 280 + 279] & 0xFFFFFFu, 0x1D3F65u);

    const StraightPicture dial = Embedded(L"dial_scale.png");
    for (std::uint32_t pixel : dial.Pixels) ASSERT_EQ(Alpha(pixel), 255u);
}

TEST(PngPictures, MissingOrDamagedFilesAreReported)
{
    try {
        EmbeddedFile(L"no_such_picture.png");
        FAIL() << "a missing file was found";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no_such_picture.png"), std::string::npos) << error.what();
    }
    const std::uint8_t notAPicture[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_THROW(DecodePng(notAPicture), std::runtime_error);
    const auto real = EmbeddedFile(L"readout_plate.png");
    // Half of a real file still begins with a valid PNG signature, so this tests data that ends
    // early.
    EXPECT_THROW(DecodePng(real.first(real.size() / 2)), std::runtime_error);
    EXPECT_THROW(DecodePng({}), std::runtime_error);
}

TEST(PngPictures, TheManifestTravelsWithThePictures)
{
    const auto text = EmbeddedFile(L"manifest.txt");
    // The length comes from the span, as the embedded bytes need not end in a zero.
    const ArtworkManifest manifest =
        ParseArtworkManifest(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    EXPECT_EQ(manifest[ReadoutPlate].Mode, DrawMode::Opaque);
}

}  // namespace
