#include <QApplication>
#include <QString>

#include "app/Product.h"
#include "app/linux/InstanceGuard.h"

int main(int argc, char** argv)
{
    // Sizes and positions are device pixels, and the window places and snaps itself, which only
    // X11 allows (Wayland sessions run it through XWayland). Both must be set before the
    // application object exists.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    // Held for the life of the process; the kernel releases it when the process ends.
    static TInstanceGuard guard(InstanceLockPath());
    if (!guard.Acquire()) {
        QApplication::beep();
        return 0;
    }

    const QString title = QString::fromUtf8(ProductName.data(), static_cast<qsizetype>(ProductName.size()));
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    return app.exec();
}
