// The program embeds committed picture files; they must be exactly what the generator draws, or
// a change to the generator was not followed by `regenerate-artwork`.
#include "desktop/qt/Artwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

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

    const QDir embedded(QStringLiteral(":/artwork"));
    const QStringList names = embedded.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names, QDir(tmp.path()).entryList(QDir::Files, QDir::Name));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        if (!name.endsWith(".png")) {
            QFile a(embedded.filePath(name)), b(QDir(tmp.path()).filePath(name));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly));
            ASSERT_TRUE(b.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), b.readAll());
            continue;
        }
        const QImage stored = QImage(embedded.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage drawn =
            QImage(QDir(tmp.path()).filePath(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(stored.isNull());
        ASSERT_EQ(stored.size(), drawn.size());
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x)
                ASSERT_EQ(stored.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
    }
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

}  // namespace
