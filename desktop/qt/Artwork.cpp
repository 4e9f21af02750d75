/*
 * Reads the embedded picture files through Qt and turns their pixels into QImage objects for the
 * views. Bytes go from QtArtworkFiles to CommittedArtwork, which hands back straight-alpha
 * pictures, and ImageFromStraight copies those out. The file reader, the CommittedArtwork and the
 * gauge list are function-local statics built on first use; the title and About pictures are
 * converted anew on each call.
 */
#include "desktop/qt/Artwork.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "geometry/Scaling.h"

// The resource lives in a static library; naming its initialiser here makes the linker keep it.
static void EnsureArtworkResource()
{
    static const bool registered = [] {
        // Q_INIT_RESOURCE declares an external function, so it must be used outside any namespace;
        // moved into the anonymous one below, it would fail to link.
        Q_INIT_RESOURCE(artwork);
        return true;
    }();
    (void)registered;
}

namespace {

class QtArtworkFiles final : public ArtworkFiles {
public:
    std::vector<std::uint8_t> Read(const std::string& name) override
    {
        EnsureArtworkResource();
        QFile file(QStringLiteral(":/artwork/") + QString::fromStdString(name));
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("artwork: cannot read " + name);
        const QByteArray bytes = file.readAll();
        return {bytes.begin(), bytes.end()};
    }

    StraightPicture DecodePng(std::span<const std::uint8_t> bytes) override
    {
        const QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG")
                                 .convertToFormat(QImage::Format_ARGB32);
        // A failed decode gives a null image, and converting a null image leaves it null, so this
        // one check covers both steps.
        if (image.isNull()) throw std::runtime_error("picture: not a PNG picture Qt can read");
        StraightPicture picture(image.width(), image.height());
        for (int y = 0; y < picture.Height; ++y)
            std::copy_n(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)), picture.Width, picture.Row(y));
        return picture;
    }
};

CommittedArtwork& Artwork()
{
    // EmbeddedArtwork() finishes building its own static first, so the files outlive this object
    // when statics are destroyed in reverse order.
    static CommittedArtwork artwork(EmbeddedArtwork());
    return artwork;
}

QImage ImageFromStraight(const StraightPicture& picture)
{
    QImage image(picture.Width, picture.Height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(picture.Row(y), picture.Width, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

}  // namespace

ArtworkFiles& EmbeddedArtwork()
{
    static QtArtworkFiles files;
    return files;
}

const std::array<ListPicture, ListPictureCount>& GaugePictures()
{
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const std::array<ListPicture, ListPictureCount> list = [] {
        std::array<ListPicture, ListPictureCount> images;
        const CommittedPictureList& committed = Artwork().GaugePictures();
        for (std::size_t i = 0; i < ListPictureCount; ++i)
            images[i] = ListPicture{ImageFromStraight(committed[i].Picture), committed[i].Mode, committed[i].Resampler,
                committed[i].MasterAlpha};
        return images;
    }();
    return list;
}

QImage TitlePicture(double scale)
{
    return ImageFromStraight(Artwork().TitleBand(ScaledLength(BandDesignedHeight, scale)));
}

QImage AboutEmblem(int size) { return ImageFromStraight(Artwork().Emblem(size)); }

QImage AboutTitleBand(int height) { return ImageFromStraight(Artwork().AboutBand(height)); }
