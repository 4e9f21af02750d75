// The gauge pictures drawn for a desktop scale rather than decoded from files: the same list,
// the same drawing properties, only the pixels (and where they go) are the scale's.
#include <array>

#include "compositor/GaugeBoard.h"
#include "resources/GaugeArtwork.h"

namespace {

struct DrawnItem {
    StraightPicture Picture;
    DrawMode Mode;
    ResamplerKind Resampler;
    unsigned char MasterAlpha;
};

}  // namespace

GaugeArt DrawnGaugeArt(double scale)
{
    const DialGeometry geometry = DialGeometryAt(scale);
    const auto& expected = ExpectedListPictures();
    std::array<DrawnItem, ListPictureCount> list;
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = DrawnItem{DrawListPicture(static_cast<PictureIndex>(i), geometry), expected[i].Mode,
            expected[i].Resampler, expected[i].MasterAlpha};
    GaugeArt art = GaugeArtFrom(list, [](const DrawnItem& item, bool opaque) {
        const StraightPicture& p = item.Picture;
        return Picture::FromStraight(p.Pixels.data(), p.Width, p.Height, p.Width, opaque);
    });
    art.Geometry = geometry;
    return art;
}
