// sorvane_artgen: draws the program's pictures.
//   sorvane_artgen <folder>             writes the pictures and their manifest into <folder>
//   sorvane_artgen --preview <folder>   writes enlarged previews and composed gauges
#include "resources/ArtworkManifest.h"
#include "resources/artgen/Paint.h"
#include "resources/artgen/Preview.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

QImage DrawListPicture(PictureIndex index)
{
    using namespace artgen;
    switch (index) {
    case DialPlain: return DrawDialFace(false);
    case HubGray: return DrawHub(HubGrayColour);
    case NeedleGray: return DrawNeedle(NeedleGrayTip, NeedleGrayBase);
    case NeedleOrange: return DrawNeedle(NeedleOrangeTip, NeedleOrangeBase);
    case NeedleRed: return DrawNeedle(NeedleRedTip, NeedleRedBase);
    case HubOrange: return DrawHub(HubOrangeColour);
    case HubRed: return DrawHub(HubRedColour);
    case DialScale: return DrawDialFace(true);
    case ReadoutPlate: return DrawReadoutPlate();
    }
    return {};
}

bool Save(const QImage& image, const QDir& dir, const char* name)
{
    if (image.save(dir.filePath(QString::fromUtf8(name)), "PNG"))
        return true;
    std::fprintf(stderr, "sorvane_artgen: cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

int WriteArtwork(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "sorvane_artgen: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const QDir dir(folder);
    bool ok = true;
    const auto& specs = ListPictureSpecs();
    for (std::size_t i = 0; i < specs.size(); ++i)
        ok = Save(DrawListPicture(static_cast<PictureIndex>(i)), dir, specs[i].FileName) && ok;

    using namespace artgen;
    // The bands are opaque pictures of 24 bits per pixel.
    ok = Save(DrawRowGradient(BandWidth, BandHeight, BandDark, BandLight)
                  .convertToFormat(QImage::Format_RGB888),
              dir, "title.png") && ok;
    ok = Save(DrawRowGradient(BandWidth, BandHeight, BandLight, BandDark)
                  .convertToFormat(QImage::Format_RGB888),
              dir, "about_band.png") && ok;
    ok = Save(DrawEmblem().convertToFormat(QImage::Format_RGB888), dir, "about_emblem.png") && ok;

    QFile manifest(dir.filePath("manifest.txt"));
    const std::string text = FormatArtworkManifest();
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        manifest.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "sorvane_artgen: cannot write %s\n",
                     qPrintable(manifest.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--preview") == 0)
        return artgen::WritePreview(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 2 && argv[1][0] != '-')
        return WriteArtwork(QString::fromLocal8Bit(argv[1]));
    std::fprintf(stderr, "usage: sorvane_artgen <folder>\n"
                         "       sorvane_artgen --preview <folder>\n");
    return 2;
}
