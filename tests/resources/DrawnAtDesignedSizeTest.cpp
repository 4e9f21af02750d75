// The program's own drawing at the designed size is the embedded pictures, pixel for pixel: the
// pictures it draws for a desktop's scale are the same design, not a look-alike.
#include "desktop/qt/Artwork.h"
#include "resources/GaugeArtwork.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawnAtDesignedSize, EveryListPictureIsTheEmbeddedOne)
{
    const DialGeometry designed = DialGeometryAt(1.0);
    for (std::size_t i = 0; i < ListPictureCount; ++i) {
        SCOPED_TRACE(ExpectedListPictures()[i].Name);
        const QImage& embedded = GaugePictures()[i].Picture;
        const StraightPicture drawn = DrawListPicture(static_cast<PictureIndex>(i), designed);
        ASSERT_EQ(drawn.Width, embedded.width());
        ASSERT_EQ(drawn.Height, embedded.height());
        for (int y = 0; y < drawn.Height; ++y)
            for (int x = 0; x < drawn.Width; ++x) ASSERT_EQ(drawn.Pixel(x, y), embedded.pixel(x, y)) << x << "," << y;
    }
}

TEST(DrawnAtDesignedSize, RowGradientIsTheTitleBand)
{
    const QImage band = TitlePicture();
    const StraightPicture drawn = DrawRowGradient(band.width(), band.height(), 0xFF112439, 0xFF1D3F65);
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x) ASSERT_EQ(drawn.Pixel(x, y), band.pixel(x, y)) << x << "," << y;
}

}  // namespace
