#include "desktop/win32/Artwork.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "geometry/Scaling.h"
#include "resources/EmblemArt.h"
#include "resources/GaugeArtwork.h"

namespace {

StraightPixels LoadPicture(const std::string& name, int width, int height)
{
    const std::wstring wideName(name.begin(), name.end());
    StraightPixels picture = DecodePng(EmbeddedFile(wideName));
    if (picture.Width != width || picture.Height != height)
        throw std::runtime_error("artwork: " + name + " is " + std::to_string(picture.Width) + "x" +
                                 std::to_string(picture.Height) + ", expected " + std::to_string(width) + "x" +
                                 std::to_string(height));
    return picture;
}

std::array<ListPicture, ListPictureCount> LoadList()
{
    const auto text = EmbeddedFile(L"manifest.txt");
    const ArtworkManifest manifest =
        ParseArtworkManifest(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    const auto& expected = ExpectedListPictures();
    std::array<ListPicture, ListPictureCount> list;
    for (std::size_t i = 0; i < ListPictureCount; ++i) {
        // Manifest file names are plain: letters, digits, '_', '.' (the manifest refuses paths).
        list[i].Picture = LoadPicture(manifest[i].FileName, expected[i].Width, expected[i].Height);
        list[i].Mode = manifest[i].Mode;
        list[i].Resampler = manifest[i].Resampler;
        list[i].MasterAlpha = manifest[i].MasterAlpha;
    }
    return list;
}

}  // namespace

GaugeArt GaugeArtAt(double scale)
{
    // The embedded pictures are the designed size, the same to the bit as those drawn for a
    // scale of 1; any other scale has its own drawn, never the designed ones enlarged.
    if (scale != 1.0) return DrawnGaugeArt(scale);
    const auto premultiplied = [](const ListPicture& item, bool opaque) {
        const StraightPixels& p = item.Picture;
        return Picture::FromStraight(p.Pixels.data(), p.Width, p.Height, p.Width, opaque);
    };
    return GaugeArtFrom(GaugePictures(), premultiplied);
}

const std::array<ListPicture, ListPictureCount>& GaugePictures()
{
    static const std::array<ListPicture, ListPictureCount> list = LoadList();
    return list;
}

namespace {

StraightPixels FromDrawn(StraightPicture drawn)
{
    return StraightPixels{drawn.Width, drawn.Height, std::move(drawn.Pixels)};
}

// A band of one colour per row at a scale: the embedded picture at 1, drawn at any other.
const StraightPixels& BandAt(double scale, const char* file, std::uint32_t top, std::uint32_t bottom,
                             std::map<int, StraightPixels>& drawn)
{
    const int height = ScaledLength(BandDesignedHeight, scale);
    auto found = drawn.find(height);
    if (found != drawn.end()) return found->second;
    StraightPixels band = height == BandDesignedHeight
                              ? LoadPicture(file, BandDesignedWidth, BandDesignedHeight)
                              : FromDrawn(DrawRowGradient(BandDesignedWidth, height, top, bottom));
    return drawn.emplace(height, std::move(band)).first->second;
}

}  // namespace

const StraightPixels& TitlePicture(double scale)
{
    static std::map<int, StraightPixels> drawn;
    return BandAt(scale, "title.png", BandDarkColour, BandLightColour, drawn);
}

const StraightPixels& AboutTitleBand(double scale)
{
    static std::map<int, StraightPixels> drawn;
    return BandAt(scale, "about_band.png", BandLightColour, BandDarkColour, drawn);
}

const StraightPixels& AboutEmblem(int size)
{
    static const StraightPixels designed = LoadPicture("about_emblem.png", EmblemDesignedSize, EmblemDesignedSize);
    static std::map<int, StraightPixels> drawn;
    if (size == EmblemDesignedSize || size <= 0) return designed;
    auto found = drawn.find(size);
    if (found != drawn.end()) return found->second;
    // Drawn for its size, as on every platform, never the designed picture enlarged.
    return drawn.emplace(size, FromDrawn(DrawEmblem(size, EmblemGround::Black))).first->second;
}

void StretchOpaque(const StraightPixels& picture, std::uint32_t* pixels, int stride, int left, int top, int width,
                   int height)
{
    if (picture.Width <= 0 || picture.Height <= 0 || width <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y) {
        const int sourceY = static_cast<int>(static_cast<long long>(y) * picture.Height / height);
        const std::uint32_t* source = picture.Pixels.data() + static_cast<std::size_t>(sourceY) * picture.Width;
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(top + y) * stride + left;
        for (int x = 0; x < width; ++x)
            row[x] = source[static_cast<long long>(x) * picture.Width / width] | 0xFF000000u;
    }
}
