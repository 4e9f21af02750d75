// sorvane_artgen: draws the program's pictures.
//   sorvane_artgen <folder>                writes the pictures and their manifest into <folder>
//   sorvane_artgen --preview <folder>      writes enlarged previews and composed gauges
//   sorvane_artgen --icons <folder> <name> writes the desktop's icons as a hicolor theme tree:
//                                          <folder>/<size>x<size>/apps/<name>.png and
//                                          <folder>/scalable/apps/<name>.svg
//   sorvane_artgen --installer <folder>    writes the Windows installer's pictures as BMP files:
//                                          <folder>/header.bmp and <folder>/side.bmp
//   sorvane_artgen --program-icon <folder> writes the Windows program icon's large sizes:
//                                          <folder>/icon_<size>.png, 64 to 256 pixels
#include "resources/ArtworkManifest.h"
#include "resources/GaugeArtwork.h"
#include "resources/artgen/Paint.h"
#include "resources/artgen/Preview.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

bool Save(const QImage& image, const QDir& dir, const char* name)
{
    if (image.save(dir.filePath(QString::fromUtf8(name)), "PNG")) return true;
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
    const auto& expected = ExpectedListPictures();
    for (std::size_t i = 0; i < expected.size(); ++i)
        ok = Save(artgen::DrawListPicture(static_cast<PictureIndex>(i)), dir, expected[i].FileName) && ok;

    using namespace artgen;
    // The bands are opaque pictures of 24 bits per pixel.
    ok =
        Save(artgen::DrawRowGradient(BandWidth, BandHeight, BandDark, BandLight).convertToFormat(QImage::Format_RGB888),
            dir, "title.png") &&
        ok;
    ok =
        Save(artgen::DrawRowGradient(BandWidth, BandHeight, BandLight, BandDark).convertToFormat(QImage::Format_RGB888),
            dir, "about_band.png") &&
        ok;
    ok = Save(DrawEmblem().convertToFormat(QImage::Format_RGB888), dir, "about_emblem.png") && ok;

    QFile manifest(dir.filePath("manifest.txt"));
    const std::string text = FormatArtworkManifest();
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        manifest.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "sorvane_artgen: cannot write %s\n", qPrintable(manifest.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}

// The sizes desktops ask an application icon theme for, from panels and menus to launchers.
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

int WriteIcons(const QString& folder, const QString& name)
{
    bool ok = true;
    for (const int size : IconSizes) {
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        if (!QDir().mkpath(QDir(folder).filePath(sub))) {
            std::fprintf(stderr, "sorvane_artgen: cannot create %s\n", qPrintable(QDir(folder).filePath(sub)));
            return 1;
        }
        const QString file = sub + QStringLiteral("/") + name + QStringLiteral(".png");
        ok = Save(artgen::DrawIcon(size), QDir(folder), file.toUtf8().constData()) && ok;
    }
    const QString scalable = QDir(folder).filePath(QStringLiteral("scalable/apps"));
    QFile svg(QDir(scalable).filePath(name + QStringLiteral(".svg")));
    const QByteArray text = artgen::EmblemSvg().toUtf8();
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(text) != text.size()) {
        std::fprintf(stderr, "sorvane_artgen: cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}

// The Windows program's icon at the sizes of high-density taskbars and Explorer's large views, on
// nothing like the desktop's icons; the build adds the small sizes from the About window's
// emblem and makes the icon file.
constexpr int ProgramIconSizes[] = {64, 96, 128, 256};

int WriteProgramIcon(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "sorvane_artgen: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    bool ok = true;
    for (const int size : ProgramIconSizes)
        ok = Save(artgen::DrawIcon(size), QDir(folder), QStringLiteral("icon_%1.png").arg(size).toUtf8().constData()) &&
             ok;
    return ok ? 0 : 1;
}

int WriteInstallerPictures(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "sorvane_artgen: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const QDir dir(folder);
    bool ok = true;
    for (const auto& [image, name] :
        {std::pair{artgen::DrawInstallerHeader(), "header.bmp"}, std::pair{artgen::DrawInstallerSide(), "side.bmp"}}) {
        if (!image.save(dir.filePath(QString::fromUtf8(name)), "BMP")) {
            std::fprintf(stderr, "sorvane_artgen: cannot write %s\n", qPrintable(dir.filePath(name)));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--preview") == 0)
        return artgen::WritePreview(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    // The icon's name becomes a file name, so it is one plain name.
    if (argc == 4 && std::strcmp(argv[1], "--icons") == 0 && argv[3][0] != '\0' && argv[3][0] != '.' &&
        std::strchr(argv[3], '/') == nullptr)
        return WriteIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--installer") == 0)
        return WriteInstallerPictures(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--program-icon") == 0)
        return WriteProgramIcon(QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && argv[1][0] != '-') return WriteArtwork(QString::fromLocal8Bit(argv[1]));
    std::fprintf(stderr,
        "usage: sorvane_artgen <folder>\n"
        "       sorvane_artgen --preview <folder>\n"
        "       sorvane_artgen --icons <folder> <name>\n"
        "       sorvane_artgen --installer <folder>\n"
        "       sorvane_artgen --program-icon <folder>\n");
    return 2;
}
