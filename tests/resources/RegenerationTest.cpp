// The program embeds committed picture files; they must be exactly what the generator draws, or
// a change to the generator was not followed by `regenerate-artwork`. Every picture is the
// program's own drawing (no third-party painter), so it is the same to the bit on any processor.
#include "desktop/qt/Artwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void ExpectSameFile(const QString& storedPath, const QString& drawnPath)
{
    if (!storedPath.endsWith(".png")) {
        QFile a(storedPath), b(drawnPath);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
        return;
    }
    const QImage stored = QImage(storedPath).convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = QImage(drawnPath).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(stored.isNull());
    ASSERT_EQ(stored.size(), drawn.size());
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x) ASSERT_EQ(stored.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
}

TEST(ArtworkRegeneration, EmbeddedFilesAreWhatTheGeneratorDraws)
{
    GaugePictures();  // makes sure the embedded folder is registered
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess generator;
    generator.start(QStringLiteral(SORVANE_ARTGEN), {tmp.path()});
    ASSERT_TRUE(generator.waitForFinished(60000)) << generator.errorString().toStdString();
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    const QDir drawn(tmp.path());
    const QStringList drawnNames = drawn.entryList(QDir::Files, QDir::Name);

    // The Qt program's resources, and the committed files the Windows program embeds.
    const QDir embedded(QStringLiteral(":/artwork"));
    ASSERT_EQ(embedded.entryList(QDir::Files, QDir::Name), drawnNames);
    for (const QString& name : drawnNames) {
        SCOPED_TRACE(name.toStdString());
        ExpectSameFile(embedded.filePath(name), drawn.filePath(name));
    }
    const QDir committed(QStringLiteral(SORVANE_ARTWORK));
    ASSERT_EQ(committed.entryList({QStringLiteral("*.png"), QStringLiteral("manifest.txt")}, QDir::Files, QDir::Name),
        drawnNames);
}

// The Windows installer's pictures are committed beside the others, outside the Qt program's
// resources, at the sizes the installer's pages show without stretching.
TEST(ArtworkRegeneration, InstallerPicturesAreWhatTheGeneratorDraws)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess generator;
    generator.start(QStringLiteral(SORVANE_ARTGEN), {QStringLiteral("--installer"), tmp.path()});
    ASSERT_TRUE(generator.waitForFinished(60000)) << generator.errorString().toStdString();
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QDir committed(QStringLiteral(SORVANE_INSTALLER_ARTWORK));
    ASSERT_EQ(committed.entryList(QDir::Files, QDir::Name), QDir(tmp.path()).entryList(QDir::Files, QDir::Name));
    const struct {
        const char* Name;
        QSize Size;
    } pictures[] = {{"header.bmp", QSize(150, 57)}, {"side.bmp", QSize(164, 314)}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.Name);
        QFile stored(committed.filePath(picture.Name)), drawn(QDir(tmp.path()).filePath(picture.Name));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        ASSERT_TRUE(drawn.open(QIODevice::ReadOnly));
        const QByteArray storedBytes = stored.readAll();
        EXPECT_TRUE(storedBytes == drawn.readAll());
        const QImage image = QImage::fromData(storedBytes, "BMP");
        EXPECT_EQ(image.size(), picture.Size);
        EXPECT_FALSE(image.hasAlphaChannel());
    }
}

// The Windows icon's large sizes, committed for the cross-build, which has no painter: the
// desktop's icon drawing, on nothing.
TEST(ArtworkRegeneration, ProgramIconIsWhatTheGeneratorDraws)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess generator;
    generator.start(QStringLiteral(SORVANE_ARTGEN), {QStringLiteral("--program-icon"), tmp.path()});
    ASSERT_TRUE(generator.waitForFinished(60000)) << generator.errorString().toStdString();
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QDir committed(QStringLiteral(SORVANE_PROGRAM_ICON)), drawn(tmp.path());
    const QStringList names = {QStringLiteral("icon_128.png"), QStringLiteral("icon_256.png"),
        QStringLiteral("icon_64.png"), QStringLiteral("icon_96.png")};
    ASSERT_EQ(committed.entryList(QDir::Files, QDir::Name), names);
    ASSERT_EQ(drawn.entryList(QDir::Files, QDir::Name), names);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ExpectSameFile(committed.filePath(name), drawn.filePath(name));
        const QImage icon(committed.filePath(name));
        const int size = name.mid(5, name.size() - 9).toInt();
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);  // the corners are clear, not black
    }
}

}  // namespace
