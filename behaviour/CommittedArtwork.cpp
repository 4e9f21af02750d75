/*
 * Takes each picture from a committed file at its designed size and draws it for other sizes.
 * Picture files pass through Load, which decodes one and refuses it if its size is wrong. The
 * bands and the emblem are kept by Kept, in one map each with the size as the key. The gauge list
 * is filled as a whole on first use, and GaugeArtAt converts from it afresh at each call.
 */
#include "behaviour/CommittedArtwork.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "resources/EmblemArt.h"

StraightPicture CommittedArtwork::Load(const std::string& name, int width, int height)
{
    StraightPicture picture = files_.DecodePng(files_.Read(name));
    if (picture.Width != width || picture.Height != height)
        throw std::runtime_error("artwork: " + name + " is " + std::to_string(picture.Width) + "x" +
                                 std::to_string(picture.Height) + ", expected " + std::to_string(width) + "x" +
                                 std::to_string(height));
    return picture;
}

const CommittedPictureList& CommittedArtwork::GaugePictures()
{
    // The list is built in a local and stored only once every picture has loaded, so a throw
    // midway leaves list_ empty and the next call starts over.
    if (list_) return *list_;
    const std::vector<std::uint8_t> text = files_.Read("manifest.txt");
    const ArtworkManifest manifest =
        ParseArtworkManifest(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    const auto& expected = ExpectedListPictures();
    CommittedPictureList list;
    for (std::size_t i = 0; i < ListPictureCount; ++i) {
        // The manifest refuses paths: its file names are plain.
        list[i].Picture = Load(manifest[i].FileName, expected[i].Width, expected[i].Height);
        list[i].Mode = manifest[i].Mode;
        list[i].Resampler = manifest[i].Resampler;
        list[i].MasterAlpha = manifest[i].MasterAlpha;
    }
    return *(list_ = std::move(list));
}

GaugeArt CommittedArtwork::GaugeArtAt(double scale)
{
    // The comparison is exact: a scale of 1.25, or one a hair away from 1.0, never reaches the
    // manifest.
    if (scale != 1.0) return DrawnGaugeArt(scale);
    return GaugeArtFrom(GaugePictures(), [](const CommittedPicture& item, bool opaque) {
        const StraightPicture& p = item.Picture;
        return Picture::FromStraight(p.Pixels.data(), p.Width, p.Height, p.Width, opaque);
    });
}

namespace {

// make runs only for a size not yet kept, and before anything is stored, so a throw leaves the map
// as it was. The returned reference stays valid while other sizes are added, because std::map does
// not move its elements.
const StraightPicture& Kept(std::map<int, StraightPicture>& kept, int size, auto make)
{
    auto found = kept.find(size);
    if (found == kept.end()) found = kept.emplace(size, make()).first;
    return found->second;
}

}  // namespace

const StraightPicture& CommittedArtwork::TitleBand(int height)
{
    return Kept(titleBands_, height, [&] {
        return height == BandDesignedHeight
                   ? Load("title.png", BandDesignedWidth, BandDesignedHeight)
                   : DrawRowGradient(BandDesignedWidth, height, BandDarkColour, BandLightColour);
    });
}

const StraightPicture& CommittedArtwork::AboutBand(int height)
{
    return Kept(aboutBands_, height, [&] {
        return height == BandDesignedHeight
                   ? Load("about_band.png", BandDesignedWidth, BandDesignedHeight)
                   : DrawRowGradient(BandDesignedWidth, height, BandLightColour, BandDarkColour);
    });
}

const StraightPicture& CommittedArtwork::Emblem(int size)
{
    // Done before the lookup, so that sizes below 1 share the designed size's entry.
    if (size <= 0) size = EmblemDesignedSize;
    return Kept(emblems_, size, [&] {
        return size == EmblemDesignedSize ? Load("about_emblem.png", EmblemDesignedSize, EmblemDesignedSize)
                                          : DrawEmblem(size, EmblemGround::Black);
    });
}
