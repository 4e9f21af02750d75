#include "desktop/qt/Artwork.h"

#include <QFile>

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

QImage TitlePicture()
{
    static const QImage picture = LoadPicture(QStringLiteral("title.png"), 280, 50);
    return picture;
}

QImage AboutEmblem()
{
    static const QImage picture = LoadPicture(QStringLiteral("about_emblem.png"), 48, 48);
    return picture;
}

QImage AboutTitleBand()
{
    static const QImage picture = LoadPicture(QStringLiteral("about_band.png"), 280, 50);
    return picture;
}
