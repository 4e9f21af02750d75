#include "desktop/qt/Artwork.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

#include "geometry/Scaling.h"
#include "resources/GaugeArtwork.h"
#include "resources/EmblemArt.h"

#include <stdexcept>
#include <string>

// The resource lives in a static library; naming its initialiser here makes the linker keep it.
static void EnsureArtworkResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(artwork);
        return true;
    }();
    (void)registered;
}

namespace {

QImage ImageFromStraight(const StraightPicture& picture)
{
    QImage image(picture.Width, picture.Height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(picture.Row(y), picture.Width, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

QImage LoadPicture(const QString& name, int width, int height)
{
    EnsureArtworkResource();
    const QString path = QStringLiteral(":/artwork/") + name;
    QImage picture(path, "PNG");
    if (picture.isNull())
        throw std::runtime_error("artwork: cannot read " + path.toStdString());
    if (picture.width() != width || picture.height() != height)
        throw std::runtime_error("artwork: " + path.toStdString() + " is " +
                                 std::to_string(picture.width()) + "x" +
                                 std::to_string(picture.height()) + ", expected " +
                                 std::to_string(width) + "x" + std::to_string(height));
    return picture.convertToFormat(QImage::Format_ARGB32);
}

std::array<ListPicture, ListPictureCount> LoadList()
{
    EnsureArtworkResource();
    QFile file(QStringLiteral(":/artwork/manifest.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("artwork: cannot read the picture manifest");
    const QByteArray text = file.readAll();
    const ArtworkManifest manifest =
        ParseArtworkManifest(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));

    const auto& expected = ExpectedListPictures();
    std::array<ListPicture, ListPictureCount> list;
    for (std::size_t i = 0; i < ListPictureCount; ++i) {
        list[i].Picture = LoadPicture(QString::fromStdString(manifest[i].FileName),
                                      expected[i].Width, expected[i].Height);
        list[i].Mode = manifest[i].Mode;
        list[i].Resampler = manifest[i].Resampler;
        list[i].MasterAlpha = manifest[i].MasterAlpha;
    }
    return list;
}

}  // namespace

const std::array<ListPicture, ListPictureCount>& GaugePictures()
{
    static const std::array<ListPicture, ListPictureCount> list = LoadList();
    return list;
}

// The embedded pictures serve the designed size; any other is drawn for it, never enlarged.
QImage TitlePicture(double scale)
{
    static const QImage picture = LoadPicture(QStringLiteral("title.png"), BandDesignedWidth, BandDesignedHeight);
    const int height = ScaledLength(BandDesignedHeight, scale);
    if (height == picture.height()) return picture;
    return ImageFromStraight(DrawRowGradient(BandDesignedWidth, height, BandDarkColour, BandLightColour));
}

QImage AboutEmblem(int size)
{
    static const QImage picture =
        LoadPicture(QStringLiteral("about_emblem.png"), EmblemDesignedSize, EmblemDesignedSize);
    if (size == picture.width()) return picture;
    return ImageFromStraight(DrawEmblem(size, EmblemGround::Black));
}

QImage AboutTitleBand(int height)
{
    static const QImage picture = LoadPicture(QStringLiteral("about_band.png"), BandDesignedWidth, BandDesignedHeight);
    if (height == picture.height()) return picture;
    return ImageFromStraight(DrawRowGradient(BandDesignedWidth, height, BandLightColour, BandDarkColour));
}
