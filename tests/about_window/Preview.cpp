// Writes a picture of the About window as it shows, with this machine's processor lines.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

#include "desktop/qt/about/AboutWindow.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/about-preview.png");
    AboutWindow form;
    form.show();
    QApplication::processEvents();
    if (!form.grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
